#include "platform/gdi/bitmap.h"

#include <cstdint>

#include "platform/gdi/le.h"

namespace {

constexpr int64_t kMaxPixels = int64_t{64} << 20;  // 256 MiB of 32-bit pixels

struct DibLayout {
    int width, height, bpp;
    bool bottomUp;
    size_t paletteOffset, paletteCount, pixelOffset, stride;
};

// Checks a BITMAPINFOHEADER-based DIB and says where its parts lie; false when it is not one
// we can read or its bytes do not hold all it announces.
bool ParseDib(const uint8_t* p, size_t size, DibLayout* out) {
    if (size < 40) return false;
    uint32_t headerSize = ReadLE32(p);
    if (headerSize < 40 || headerSize > size) return false;
    int32_t w = static_cast<int32_t>(ReadLE32(p + 4));
    int32_t h = static_cast<int32_t>(ReadLE32(p + 8));
    uint16_t planes = ReadLE16(p + 12), bpp = ReadLE16(p + 14);
    uint32_t compression = ReadLE32(p + 16), clrUsed = ReadLE32(p + 32);
    if (planes != 1 || compression != 0 || w <= 0 || h == 0 || h == INT32_MIN) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    int64_t absH = h < 0 ? -int64_t{h} : h;
    if (int64_t{w} * absH > kMaxPixels) return false;
    size_t palette = bpp <= 8 ? (clrUsed ? clrUsed : (1u << bpp)) : 0;
    if (palette > 256) return false;
    size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    size_t pixelOffset = headerSize + palette * 4;
    if (pixelOffset > size || stride * static_cast<size_t>(absH) > size - pixelOffset) return false;
    *out = {w, static_cast<int>(absH), bpp, h > 0, headerSize, palette, pixelOffset, stride};
    return true;
}

uint32_t DibPixel(const uint8_t* row, int x, const DibLayout& d, const uint8_t* palette) {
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
            index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
            break;
        default:
            index = (row[x / 8] >> (7 - x % 8)) & 1;
            break;
    }
    if (index >= d.paletteCount) return 0;
    const uint8_t* q = palette + index * 4;  // blue, green, red, reserved
    return (q[2] << 16) | (q[1] << 8) | q[0];
}

}  // namespace

BOOL CBitmap::CreateBitmap(int width, int height) {
    DeleteObject();
    if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxPixels) return FALSE;
    m_pixels.assign(static_cast<size_t>(width) * height, 0);
    m_width = width;
    m_height = height;
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
    return CreateBitmap(width, height);
}

BOOL CBitmap::LoadDib(const void* data, size_t size) {
    DeleteObject();
    DibLayout d;
    if (!data || !ParseDib(static_cast<const uint8_t*>(data), size, &d)) return FALSE;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    CreateBitmap(d.width, d.height);
    for (int y = 0; y < d.height; ++y) {
        int stored = d.bottomUp ? d.height - 1 - y : y;
        const uint8_t* row = bytes + d.pixelOffset + static_cast<size_t>(stored) * d.stride;
        uint32_t* out = Row(y);
        for (int x = 0; x < d.width; ++x)
            out[x] = DibPixel(row, x, d, bytes + d.paletteOffset);
    }
    return TRUE;
}

BOOL CBitmap::DeleteObject() {
    if (IsNull()) return FALSE;
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_width = m_height = 0;
    return TRUE;
}

COLORREF CBitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
    return ToColor(Row(y)[x]);
}

void CBitmap::SetPixel(int x, int y, COLORREF c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    Row(y)[x] = ToPixel(c);
}
