// The one reader of device-independent bitmaps: a BITMAPINFOHEADER (or a longer header that
// starts like one), the palette, then the pixel rows, each padded to a multiple of four
// bytes. Uncompressed images of 1, 4, 8, 24 or 32 bits per pixel, one plane. CBitmap::LoadDib
// reads bitmaps through it, the icon decoder an icon's colour image (which adds its mask).
//
// ReadDibLayout checks the header and that the bytes hold all the header announces; after
// that, rows and pixels can be read without further checks.
#pragma once

#include <cstddef>
#include <cstdint>

enum class DibKind {
    kBitmap,  // height negative for rows stored top-down
    kIcon,    // height doubled (colour rows, then as many rows of the 1-bit mask), bottom-up
};

struct DibLayout {
    int width = 0;
    int height = 0;  // rows of the image; for an icon half the header's height
    int bpp = 0;
    bool bottomUp = true;
    size_t paletteOffset = 0;
    size_t paletteCount = 0;
    size_t pixelOffset = 0;  // the first stored row
    size_t stride = 0;       // bytes per stored row
};

// Images larger than this many pixels are refused (256 MiB of 32-bit pixels).
constexpr int64_t kDibMaxPixels = int64_t{64} << 20;

// False when the data is not a DIB of this kind we can read, or is shorter than it says.
bool ReadDibLayout(const uint8_t* data, size_t size, DibKind kind, DibLayout* out);

// Row y counted from the top of the image.
const uint8_t* DibRow(const uint8_t* data, const DibLayout& d, int y);

// Pixel x of a row as 0x00RRGGBB; a palette index past the palette gives black.
uint32_t DibPixel(const uint8_t* data, const DibLayout& d, const uint8_t* row, int x);

// Bit x of a 1-bit row, most significant bit first (an icon's mask: 1 is transparent).
inline bool DibBit(const uint8_t* row, int x) {
    return (row[x / 8] >> (7 - x % 8)) & 1;
}
