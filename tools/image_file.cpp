/*
 * Writes a caller's pixels to a PNG or PPM file, with the format chosen by the end of the name.
 * WriteImage refuses what it cannot write before it touches the disk, then opens a
 * FileReplacement, lets WriteAs fill its stream and commits it. Both writers pack one row at a
 * time into a byte buffer through PackRow. Each failure comes back as a reason, to which
 * WriteImage adds the path.
 */
#include "tools/image_file.h"

// Debian has no libpng for Windows or for Emscripten: PPM only there.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#define WRISTSIM_PNG
#include <png.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "tools/replace_file.h"

namespace {

// The name must be longer than the suffix, so a bare ".png" does not match; case counts, so
// "a.PNG" does not either.
bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    return s.size() > n && s.compare(s.size() - n, n, suffix) == 0;
}

// Row y of the image as bytes, red, green, blue and (with 4 channels) alpha per pixel.
void PackRow(const RgbaImage& image, int y, int channels, std::vector<uint8_t>* row) {
    // The shifts take channels by value, not by memory order, so the bytes come out alike on any
    // machine. The row must already hold width * channels bytes.
    const uint32_t* src = image.pixels + static_cast<size_t>(y) * image.width;
    for (int x = 0; x < image.width; ++x) {
        uint8_t* out = row->data() + static_cast<size_t>(x) * channels;
        out[0] = (src[x] >> 16) & 0xFF;
        out[1] = (src[x] >> 8) & 0xFF;
        out[2] = src[x] & 0xFF;
        if (channels == 4) out[3] = (src[x] >> 24) & 0xFF;
    }
}

bool WritePpm(FILE* f, const RgbaImage& image, std::string* error) {
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 3);
    bool ok = std::fprintf(f, "P6\n%d %d\n255\n", image.width, image.height) > 0;
    for (int y = 0; ok && y < image.height; ++y) {
        PackRow(image, y, 3, &row);
        // A short write ends the loop through ok. Bytes still in the stream's buffer can fail
        // later, which Commit finds when it flushes.
        ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
    }
    if (!ok) *error = std::strerror(errno);
    return ok;
}

#ifdef WRISTSIM_PNG
// libpng reports through these instead of printing: the first error's reason is kept, and the
// write returns through the jump buffer.
struct PngFailure {
    std::string reason;
};

// libpng requires that an error handler never return; the jump lands at the setjmp in WritePng,
// which cleans up.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    // A failed write leaves its cause in errno; libpng's own text says only "Write Error".
    if (failure->reason.empty()) failure->reason = errno ? std::strerror(errno) : message;
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

bool WritePng(FILE* f, const RgbaImage& image, std::string* error) {
    // The row and the failure record are made before setjmp, so they outlive a jump back to it and
    // no destructor is skipped.
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 4);
    PngFailure failure;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Reached when either structure could not be made; png may be null here, which libpng
        // accepts.
        png_destroy_write_struct(&png, nullptr);
        *error = "out of memory";
        return false;
    }
    // OnPngError prefers errno to libpng's message, so a value left by some earlier call must not
    // be there.
    errno = 0;
    // Zero on the first pass; nonzero when OnPngError jumps back from any libpng call below. png
    // and info do not change in between, so their values still hold.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        *error = failure.reason;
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

bool WriteAs(ImageFormat format, FILE* f, const RgbaImage& image, std::string* error) {
#ifdef WRISTSIM_PNG
    if (format == ImageFormat::Png) return WritePng(f, image, error);
#else
    (void)format;  // refused before a file is made
#endif
    return WritePpm(f, image, error);
}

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
#ifndef WRISTSIM_PNG
    // Refused here because WriteAs would otherwise write PPM data under a .png name.
    if (format == ImageFormat::Png) {
        *error = "cannot write '" + path + "': this build writes PPM only (a name ending in .ppm)";
        return false;
    }
#endif
    std::string reason;
    bool written = false;
    try {
        FileReplacement out;
        // Each step runs only if the one before it succeeded, so the target is replaced only after
        // a complete write. On failure or an exception, out's destructor removes the temporary
        // file as the block is left.
        written = out.Open(path, &reason) && WriteAs(format, out.Stream(), image, &reason) &&
                  out.Commit(&reason);
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
    }
    if (!written) *error = "cannot write '" + path + "': " + reason;
    return written;
}
