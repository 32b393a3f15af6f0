// The operations that write the LCD's pixels straight into g_bmpLcd's store: a pixel, a
// filled or inverted rectangle, a one-bit picture, and the measure of a text.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "lcd/lcd.h"
#include "platform/gdi/dc.h"

namespace {

constexpr uint32_t kInk = CBitmap::ToPixel(LCD_INK);
constexpr uint32_t kBackground = CBitmap::ToPixel(LCD_BACKGROUND);

// The part of an inclusive rectangle on the screen, as exclusive edges; false when none is.
// Worked out in long long, so that any int edges are safe.
bool OnScreen(int left, int top, int right, int bottom, CRect* r) {
    const long long l = std::max(0LL, static_cast<long long>(left));
    const long long t = std::max(0LL, static_cast<long long>(top));
    const long long rr = std::min<long long>(LCD_WIDTH, static_cast<long long>(right) + 1);
    const long long b = std::min<long long>(LCD_HEIGHT, static_cast<long long>(bottom) + 1);
    if (l >= rr || t >= b || g_bmpLcd.IsNull()) return false;
    *r = CRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(rr), static_cast<int>(b));
    return true;
}

// One line of text as DrawText shows it: '&' underlines the next character and takes no
// room, "&&" is one '&', a lone '&' at the end is nothing.
std::string ShownLine(const char* text, size_t length) {
    std::string shown;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != '&') {
            shown += text[i];
        } else if (i + 1 < length) {
            shown += text[++i];
        }
    }
    return shown;
}

}  // namespace

void LcdPixel(int x, int y, bool ink) {
    if (x < 0 || y < 0 || x >= LCD_WIDTH || y >= LCD_HEIGHT || g_bmpLcd.IsNull()) return;
    g_bmpLcd.Row(y)[x] = ink ? kInk : kBackground;
}

void LcdFillRect(int left, int top, int right, int bottom) {
    CRect r;
    if (!OnScreen(left, top, right, bottom, &r)) return;
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* row = g_bmpLcd.Row(y);
        std::fill(row + r.left, row + r.right, kInk);
    }
}

void LcdInvertRect(int left, int top, int right, int bottom) {
    CRect r;
    if (!OnScreen(left, top, right, bottom, &r)) return;
    // Ink becomes background; anything else, the shades of a platform's smoothed glyph
    // edges included, becomes ink, so that the result has the LCD's two colours.
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* row = g_bmpLcd.Row(y);
        for (int x = r.left; x < r.right; ++x)
            row[x] = row[x] == kInk ? kBackground : kInk;
    }
}

void LcdBitmap(int x, int y, int width, int height, const unsigned char* rows) {
    if (!rows || width < 1 || height < 1) return;
    CRect r;
    const long long right = static_cast<long long>(x) + width - 1;
    const long long bottom = static_cast<long long>(y) + height - 1;
    if (!OnScreen(x, y, static_cast<int>(std::min<long long>(right, INT_MAX)),
                  static_cast<int>(std::min<long long>(bottom, INT_MAX)), &r))
        return;
    const size_t stride = (static_cast<size_t>(width) + 7) / 8;
    for (int sy = r.top; sy < r.bottom; ++sy) {
        const unsigned char* bits =
            rows + static_cast<size_t>(sy - static_cast<long long>(y)) * stride;
        uint32_t* row = g_bmpLcd.Row(sy);
        for (int sx = r.left; sx < r.right; ++sx) {
            const size_t bit = static_cast<size_t>(sx - static_cast<long long>(x));
            if (bits[bit / 8] & (0x80u >> (bit % 8))) row[sx] = kInk;
        }
    }
}

int LcdTextWidth(const char* text, int fontClass) {
    if (!text || !*text) return 0;
    CBitmapDC dc(&g_bmpLcd);
    CFont font;
    LcdCreateFont(&font, fontClass);
    CSelection<CFont> selected(dc, &font);
    int widest = 0;
    // Lines break as LcdText breaks them: CR LF, a lone CR or a lone LF.
    for (const char* line = text;;) {
        const size_t length = std::strcspn(line, "\r\n");
        const std::string shown = ShownLine(line, length);
        widest = std::max(
            widest,
            static_cast<int>(dc.GetTextExtent(shown.c_str(), static_cast<int>(shown.size())).cx));
        line += length;
        if (!*line) break;
        line += (line[0] == '\r' && line[1] == '\n') ? 2 : 1;
    }
    return widest;
}
