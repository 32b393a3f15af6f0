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

// What reading a reference came to. Its header is read first, and its pixels only when it is
// of the size asked for, so that a header cannot ask for more memory or time than the picture
// it is compared with takes.
enum class ReadOutcome {
    Read,       // *image is the picture, its pixels in *pixels
    OtherSize,  // *image has the header's size and no pixels; nothing more was read
    Failed,     // *error says why in one line
};

// Reads a PNG (any kind libpng reads, in the values it stores: no gamma or colour profile is
// applied; alpha kept) or a binary PPM (P6, maxval 1 to 65535, scaled to 8 bits; opaque) that
// is to be width x height. A directory, a FIFO, a device or a socket is refused unopened.
ReadOutcome ReadImage(const std::string& path, int width, int height, RgbaImage* image,
                      std::vector<uint32_t>* pixels, std::string* error);
