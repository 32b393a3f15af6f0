/*
 * Reads a PNG or a binary PPM into 0xAARRGGBB words. ReadImage picks the reader by the file's
 * name, not its content, and opens the file only once the format is accepted. Each reader checks
 * the header's size before it allocates, fills the caller's vector and sets *image last. The image
 * then points into that vector, so the caller must keep the vector alive and not resize it while
 * the image is in use.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tools/image_file.h"

// Debian has no libpng for Windows or for Emscripten: PPM only there.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#define WRISTSIM_PNG
#include <png.h>
#endif

namespace {

// The limits keep a hostile header from asking for gigabytes.
constexpr long kMaxSide = 1 << 15;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// One header number of a PPM, after white space and comments.
bool PpmNumber(FILE* f, long* value) {
    int c = std::fgetc(f);
    // A comment is skipped up to its newline, and the next character is then examined afresh, so
    // comments and white space may alternate.
    while (c == '#' || (c != EOF && std::strchr(" \t\r\n", c))) {
        if (c == '#')
            while (c != EOF && c != '\n')
                c = std::fgetc(f);
        c = std::fgetc(f);
    }
    if (c == EOF || c < '0' || c > '9') return false;
    long v = 0;
    // Stops once v passes kMaxSide: at most 32768 * 10 + 9 = 327689, which fits any long. A digit
    // left over fails the check at the end; otherwise the caller's limit refuses the number.
    while (c >= '0' && c <= '9' && v <= kMaxSide) {
        v = v * 10 + (c - '0');
        c = std::fgetc(f);
    }
    *value = v;
    // Exactly one character after the digits is consumed. After maxval the next byte is already
    // the first sample, which may itself look like white space.
    return c != EOF && std::strchr(" \t\r\n", c);  // one white space ends the header
}

bool ReadPpm(FILE* f, RgbaImage* image, std::vector<uint32_t>* pixels, std::string* error) {
    long width = 0, height = 0, maxval = 0;
    // The || chain reads the fields in file order, so its terms cannot be rearranged.
    if (std::fgetc(f) != 'P' || std::fgetc(f) != '6' || !PpmNumber(f, &width) ||
        !PpmNumber(f, &height) || !PpmNumber(f, &maxval) || maxval != 255 || width < 1 ||
        height < 1 || width > kMaxSide || height > kMaxSide) {
        *error = "not a binary PPM of 8-bit samples";
        return false;
    }
    pixels->resize(static_cast<size_t>(width) * height);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (long y = 0; y < height; ++y) {
        if (std::fread(row.data(), 1, row.size(), f) != row.size()) {
            *error = "the PPM ends early";
            // *pixels may be partly filled by now, but *image is untouched.
            return false;
        }
        for (long x = 0; x < width; ++x) {
            const uint8_t* p = &row[static_cast<size_t>(x) * 3];
            (*pixels)[static_cast<size_t>(y) * width + x] =
                0xFF000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        }
    }
    *image = RgbaImage{static_cast<int>(width), static_cast<int>(height), pixels->data()};
    return true;
}

#ifdef WRISTSIM_PNG
bool ReadPng(FILE* f, RgbaImage* image, std::vector<uint32_t>* pixels, std::string* error) {
    // libpng's simplified interface wants the structure zeroed and its version set before the
    // first call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&png, f)) {
        *error = png.message;
        return false;
    }
    if (png.width > kMaxSide || png.height > kMaxSide) {
        // Once reading has begun the structure owns memory, which must be released when the read
        // is not finished.
        png_image_free(&png);
        *error = "the PNG is too large";
        return false;
    }
    // BGRA bytes are 0xAARRGGBB words on a little-endian machine, ARGB on a big-endian one.
    const uint16_t probe = 1;
    // The first byte of the 16-bit 1 is 1 on a little-endian machine and 0 on a big-endian one.
    // libpng converts other kinds of PNG to the chosen format.
    png.format = *reinterpret_cast<const uint8_t*>(&probe) ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    pixels->resize(static_cast<size_t>(png.width) * png.height);
    // A row stride of 0 means rows packed without gaps, matching the vector's width * height
    // words.
    if (!png_image_finish_read(&png, nullptr, pixels->data(), 0, nullptr)) {
        *error = png.message;
        png_image_free(&png);
        return false;
    }
    *image = RgbaImage{static_cast<int>(png.width), static_cast<int>(png.height), pixels->data()};
    return true;
}
constexpr bool kReadsPng = true;
#else
// Lets ReadImage compile without libpng; kReadsPng keeps it from being called.
bool ReadPng(FILE*, RgbaImage*, std::vector<uint32_t>*, std::string*) {
    return false;
}
constexpr bool kReadsPng = false;
#endif

}  // namespace

bool ReadImage(const std::string& path, RgbaImage* image, std::vector<uint32_t>* pixels,
               std::string* error) {
    std::string reason;
    bool read = false;
    const ImageFormat format = ImageFormatOf(path);
    std::unique_ptr<FILE, FileCloser> f;
    if (format == ImageFormat::Unknown) {
        reason = "its name ends in neither .png nor .ppm";
    } else if (format == ImageFormat::Png && !kReadsPng) {
        // The comma opens the file as part of the condition, so this branch is taken only when
        // fopen fails, with errno still its own.
        reason = "this build reads PPM only";
    } else if (f.reset(std::fopen(path.c_str(), "rb")), !f) {
        reason = std::strerror(errno);
    } else {
        read = format == ImageFormat::Png ? ReadPng(f.get(), image, pixels, &reason)
                                          : ReadPpm(f.get(), image, pixels, &reason);
    }
    if (!read) *error = "cannot read '" + path + "': " + reason;
    return read;
}
