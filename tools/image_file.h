// Pictures in files: PNG (with alpha) when the name ends in ".png", binary PPM (P6) when it
// ends in ".ppm"; the Windows build has PPM only. A file written appears whole or not at all
// (see replace_file.h): a failed write, a full disk among them, leaves the target as it was
// and no temporary file behind. Nothing is printed: libpng's own messages are taken into the
// one-line error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pixels that belong to the caller: width * height of them, 0xAARRGGBB, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    const uint32_t* pixels = nullptr;
};

enum class ImageFormat { Png, Ppm, Unknown };
ImageFormat ImageFormatOf(const std::string& path);

// False, with a one-line reason in *error, when the file cannot be written.
bool WriteImage(const std::string& path, const RgbaImage& image, std::string* error);

// Reads a PNG (any kind libpng reads; alpha kept) or a binary PPM of maxval 255 (opaque) into
// *pixels; false, with a one-line reason in *error, when it cannot be read.
bool ReadImage(const std::string& path, RgbaImage* image, std::vector<uint32_t>* pixels,
               std::string* error);
