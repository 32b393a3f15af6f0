/*
 * Gives a bitmap its pixels, either allocated or borrowed from the caller, and takes them away
 * again. The creating calls first ask whether the bitmap may change, then drop the old pixels, and
 * only then check the new request, so a refused size or unreadable picture leaves it empty. Each
 * new or dropped store gets a fresh number and version.
 */
#include "platform/gdi/bitmap.h"

#include <atomic>
#include <cstdint>

#include "platform/gdi/dib.h"

namespace {

// A bitmap holds no more pixels than the reader of DIBs accepts.
constexpr int64_t kMaxPixels = kDibMaxPixels;

// Shared by all bitmaps; atomic, so that two threads renewing different bitmaps never draw the
// same number.
std::atomic<uint64_t> g_stores{0};

}  // namespace

void CBitmap::Renew() {
    m_store = ++g_stores;
    ++m_version;
    m_blit = Blit();
}

BOOL CBitmap::CreateBitmap(int width, int height) {
    if (!Changeable()) return FALSE;
    DeleteObject();
    // Widened before multiplying: 65536 x 65536 would overflow an int and could slip under the
    // limit.
    if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxPixels) return FALSE;
    if (!m_pixels.Allocate(width, height)) return FALSE;
    m_width = width;
    m_height = height;
    Renew();
    return TRUE;
}

BOOL CBitmap::CreateOver(uint32_t* words, int width, int height) {
    if (!Changeable()) return FALSE;
    DeleteObject();
    if (!words || width <= 0 || height <= 0 || int64_t{width} * height > kMaxPixels) return FALSE;
    m_pixels.Borrow(words);
    m_width = width;
    m_height = height;
    Renew();
    return TRUE;
}

// Swaps the words under an existing bitmap and keeps its size. Unlike CreateOver it does not call
// Renew, so the store number and version stay as they were.
BOOL CBitmap::MoveOver(uint32_t* words) {
    if (!Changeable() || IsNull() || !words) return FALSE;
    m_pixels.Borrow(words);
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
    return CreateBitmap(width, height);
}

BOOL CBitmap::LoadDib(const void* data, size_t size) {
    if (!Changeable()) return FALSE;
    DeleteObject();
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    DibLayout d;
    if (!ReadDibLayout(bytes, size, DibKind::kBitmap, &d)) return FALSE;
    CreateBitmap(d.width, d.height);
    // The device's picture is 8-bit: its palette read once (DibPixel's colours, black past
    // the palette's end), each pixel then a look-up, at start-up before the first frame.
    uint32_t palette[256] = {};
    if (d.bpp == 8)
        for (size_t i = 0; i < d.paletteCount; ++i) {
            const uint8_t* q = bytes + d.paletteOffset + i * 4;  // blue, green, red, reserved
            // The file's blue, green, red order becomes red in the high byte: bytes 10 20 30 (hex)
            // give 0x302010.
            palette[i] = (q[2] << 16) | (q[1] << 8) | q[0];
        }
    for (int y = 0; y < d.height; ++y) {
        const uint8_t* row = DibRow(bytes, d, y);
        uint32_t* out = Row(y);
        if (d.bpp == 8) {
            // A pixel is one byte, so the index cannot pass 255, the table's last entry.
            for (int x = 0; x < d.width; ++x)
                out[x] = palette[row[x]];
        } else {
            for (int x = 0; x < d.width; ++x)
                out[x] = DibPixel(bytes, d, row, x);
        }
    }
    return TRUE;
}

BOOL CBitmap::DeleteObject() {
    // An already empty bitmap answers FALSE and keeps its version, so the creating calls can
    // ignore this result.
    if (IsNull() || !Changeable()) return FALSE;
    m_pixels.Release();
    m_width = m_height = 0;
    Renew();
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
