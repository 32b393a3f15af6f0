// Icons: the program's icon resource (the bytes of a whole .ico file: a directory of images,
// each a DIB with its height doubled, the colour rows followed by a 1-bit AND mask) decoded
// into one image the layer keeps for the life of the process, as the platform keeps shared
// icons. Each image's colour bitmap is read by the drawing layer's DIB reader (uncompressed,
// 1, 4, 8, 24 or 32 bits per pixel, at most 256 x 256); PNG-compressed entries are passed
// over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/window/wnd.h"

struct IconImage {
    int width = 0;
    int height = 0;
    // Row by row from the top, 0xAARRGGBB; alpha is 0 (transparent) or 0xFF.
    std::vector<uint32_t> pixels;
    bool Opaque(int x, int y) const { return (pixels[Index(x, y)] >> 24) != 0; }
    uint32_t Rgb(int x, int y) const { return pixels[Index(x, y)] & 0xFFFFFF; }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width + x; }
};

// The image of the .ico bytes closest to size x size (an exact match first, else the largest
// below, else the smallest above); nullptr for malformed or truncated data.
std::unique_ptr<IconImage> DecodeIcon(const void* data, size_t size, int size_wanted);
