// Writing pictures to files: PNG (with alpha) when the name ends in ".png", binary PPM (P6)
// when it ends in ".ppm". The file appears whole or not at all: the picture is written to a
// temporary file beside it and renamed into place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows from the top
};

enum class ImageFormat { Png, Ppm, Unknown };
ImageFormat ImageFormatOf(const std::string& path);

// False, with a one-line reason in *error, when the file cannot be written.
bool WriteImage(const std::string& path, const RgbaImage& image, std::string* error);
