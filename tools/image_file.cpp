#include "tools/image_file.h"

#ifdef _WIN32
#include <windows.h>  // MoveFileEx: rename() there does not replace a file
#else
#include <png.h>  // Debian has no libpng for Windows: PPM only there
#endif
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    return s.size() > n && s.compare(s.size() - n, n, suffix) == 0;
}

// Row y of the image as bytes, red, green, blue and (with 4 channels) alpha per pixel.
void PackRow(const RgbaImage& image, int y, int channels, std::vector<uint8_t>* row) {
    const uint32_t* src = image.pixels.data() + static_cast<size_t>(y) * image.width;
    for (int x = 0; x < image.width; ++x) {
        uint8_t* out = row->data() + static_cast<size_t>(x) * channels;
        out[0] = (src[x] >> 16) & 0xFF;
        out[1] = (src[x] >> 8) & 0xFF;
        out[2] = src[x] & 0xFF;
        if (channels == 4) out[3] = (src[x] >> 24) & 0xFF;
    }
}

bool WritePpm(FILE* f, const RgbaImage& image) {
    std::fprintf(f, "P6\n%d %d\n255\n", image.width, image.height);
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 3);
    for (int y = 0; y < image.height; ++y) {
        PackRow(image, y, 3, &row);
        if (std::fwrite(row.data(), 1, row.size(), f) != row.size()) return false;
    }
    return true;
}

#ifndef _WIN32
bool WritePng(FILE* f, const RgbaImage& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 4);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        PackRow(image, y, 4, &row);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
#endif

}  // namespace

ImageFormat ImageFormatOf(const std::string& path) {
    if (EndsWith(path, ".png")) return ImageFormat::Png;
    if (EndsWith(path, ".ppm")) return ImageFormat::Ppm;
    return ImageFormat::Unknown;
}

bool WriteImage(const std::string& path, const RgbaImage& image, std::string* error) {
    ImageFormat format = ImageFormatOf(path);
    if (format == ImageFormat::Unknown) {
        *error = "cannot tell the format of '" + path + "': its name ends in neither .png nor .ppm";
        return false;
    }
#ifdef _WIN32
    if (format == ImageFormat::Png) {
        *error = "cannot write '" + path + "': this build writes PPM only (a name ending in .ppm)";
        return false;
    }
#endif
    std::string temp = path + ".partial-" + std::to_string(getpid());
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        *error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
#ifdef _WIN32
    bool written = WritePpm(f, image);
#else
    bool written = format == ImageFormat::Png ? WritePng(f, image) : WritePpm(f, image);
#endif
    written = (std::fclose(f) == 0) && written;
#ifdef _WIN32
    if (written && !MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        errno = EACCES;
        written = false;
    }
    if (!written) {
#else
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
#endif
        int saved = errno;
        std::remove(temp.c_str());
        *error = "cannot write '" + path + "': " + std::strerror(saved);
        return false;
    }
    return true;
}
