// File formats the generator writes: a paletted 8-bit .bmp, a 16-colour .ico with masks, and a
// binary .ppm for looking at the result. All multi-byte fields are little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skingen {

// A .bmp file: the 14-byte file header, a 40-byte info header, 256 palette entries (0xRRGGBB)
// and the rows of `indices` (given top row first) stored bottom row first, padded to 4 bytes.
std::vector<uint8_t> BmpFile(int width, int height, const std::vector<uint32_t>& palette,
                             const std::vector<uint8_t>& indices);

// One square image of an icon: 4-bit colour numbers of the standard 16-colour palette, top row
// first, and which pixels are transparent.
struct IconImage {
    int size;
    std::vector<uint8_t> colours;
    std::vector<bool> transparent;
};

// The standard 16 colours as 0xRRGGBB, in their customary order.
const std::vector<uint32_t>& StandardColours();

// A .ico file: the directory, then each image as info header (height doubled for the mask),
// palette, colour rows and mask rows, bottom row first.
std::vector<uint8_t> IcoFile(const std::vector<IconImage>& images);

// A binary .ppm of 0xRRGGBB pixels, each enlarged to scale x scale.
std::vector<uint8_t> PpmFile(int width, int height, const std::vector<uint32_t>& rgb, int scale);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace skingen
