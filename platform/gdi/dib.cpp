/*
 * Works out once, from the header fields, where the palette and the pixel rows lie in the caller's
 * buffer, then reads pixels straight from it by arithmetic. ReadDibLayout must succeed first, and
 * its layout goes with that same buffer. DibRow and DibPixel do not check y or x against the
 * height and width.
 */
#include "platform/gdi/dib.h"

#include "platform/gdi/le.h"

namespace {

constexpr size_t kInfoHeaderSize = 40;

bool KnownDepth(int bpp) {
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32;
}

}  // namespace

bool ReadDibLayout(const uint8_t* p, size_t size, DibKind kind, DibLayout* out) {
    if (!p || size < kInfoHeaderSize) return false;
    const uint32_t headerSize = ReadLE32(p);
    if (headerSize < kInfoHeaderSize || headerSize > size) return false;
    const int32_t w = static_cast<int32_t>(ReadLE32(p + 4));
    const int32_t h = static_cast<int32_t>(ReadLE32(p + 8));
    const uint16_t planes = ReadLE16(p + 12), bpp = ReadLE16(p + 14);
    const uint32_t compression = ReadLE32(p + 16), clrUsed = ReadLE32(p + 32);
    if (planes != 1 || compression != 0 || w <= 0 || !KnownDepth(bpp)) return false;
    int64_t rows;
    bool bottomUp = true;
    if (kind == DibKind::kIcon) {
        if (h <= 0 || h % 2 != 0) return false;
        rows = h / 2;
    } else {
        if (h == 0 || h == INT32_MIN) return false;
        rows = h < 0 ? -int64_t{h} : h;
        bottomUp = h > 0;
    }
    // Capping the area also keeps the stride and byte-count products further down within a 32-bit
    // size_t.
    if (int64_t{w} * rows > kDibMaxPixels) return false;
    const size_t palette = bpp <= 8 ? (clrUsed ? clrUsed : (1u << bpp)) : 0;
    if (palette > 256) return false;
    // Rounds a row up to whole 32-bit words: 5 pixels of 24 bits make 120 bits, (120 + 31) / 32 =
    // 4 words, 16 bytes.
    const size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    const size_t pixelOffset = headerSize + palette * 4;
    // The first test keeps the subtraction in the second from wrapping. An icon's rows are the
    // colour half only, so its mask is not measured here.
    if (pixelOffset > size || stride * static_cast<size_t>(rows) > size - pixelOffset) return false;
    *out = {w, static_cast<int>(rows), bpp, bottomUp, headerSize, palette, pixelOffset, stride};
    return true;
}

const uint8_t* DibRow(const uint8_t* data, const DibLayout& d, int y) {
    const int stored = d.bottomUp ? d.height - 1 - y : y;
    return data + d.pixelOffset + static_cast<size_t>(stored) * d.stride;
}

uint32_t DibPixel(const uint8_t* data, const DibLayout& d, const uint8_t* row, int x) {
    size_t index;
    switch (d.bpp) {
        case 32:
        case 24: {
            const uint8_t* px = row + static_cast<size_t>(x) * (d.bpp / 8);
            return (px[2] << 16) | (px[1] << 8) | px[0];
        }
        case 8:
            index = row[x];
            break;
        case 4:
            // Even x is the high nibble: x = 3 reads the low nibble of byte 1.
            index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
            break;
        default:
            index = DibBit(row, x);
            break;
    }
    if (index >= d.paletteCount) return 0;
    const uint8_t* q = data + d.paletteOffset + index * 4;  // blue, green, red, reserved
    return (q[2] << 16) | (q[1] << 8) | q[0];
}
