#include "lcd/lcd.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "lcd/sincos.h"
#include "platform/gdi/dc.h"

// Constructed right after the application object (priority 1000), so that it is destroyed
// before it at exit.
__attribute__((init_priority(1001))) CBitmap g_bmpLcd;

namespace {

struct FontMetrics {
    int height, width;
};

FontMetrics FontOfClass(int fontClass) {
    switch (fontClass) {
        case LCD_FONT_LARGE:
        case LCD_FONT_LARGE_ALT:
            return {13, 5};
        case LCD_FONT_MEDIUM:
            return {11, 5};
        case LCD_FONT_SMALL:
            return {10, 5};
        case LCD_FONT_NARROW:
            return {12, 4};
        default:
            return {10, 4};
    }
}

void CreateLcdFont(CFont* font, int height, int width) {
    font->CreateFont(-height, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, FIXED_PITCH, "Arial");
}

void FillCanvas(const CRect& rect, COLORREF color) {
    CBitmapDC dc(&g_bmpLcd);
    CBrush brush(color);
    dc.FillRect(&rect, &brush);
}

}  // namespace

void LcdCreateFont(CFont* font, int fontClass) {
    const FontMetrics metrics = FontOfClass(fontClass);
    CreateLcdFont(font, metrics.height, metrics.width);
}

int LcdTruncate(double v) {
    if (v >= double{INT_MAX} + 1.0) return INT_MAX;
    if (!(v > double{INT_MIN} - 1.0)) return INT_MIN;
    return static_cast<int>(v);
}

void LcdCreate() {
    g_bmpLcd.CreateCompatibleBitmap(nullptr, LCD_WIDTH, LCD_HEIGHT);
}

void LcdClear() {
    FillCanvas(CRect(0, 0, LCD_WIDTH, LCD_HEIGHT), LCD_BACKGROUND);
}

void LcdEraseRect(int left, int top, int right, int bottom) {
    // The inclusive edges become exclusive ones; at INT_MAX the edge column cannot be named
    // and lies off the canvas anyway.
    auto past = [](int v) { return v == INT_MAX ? v : v + 1; };
    FillCanvas(CRect(left, top, past(right), past(bottom)), LCD_BACKGROUND);
}

void LcdLine(int x1, int y1, int x2, int y2) {
    CBitmapDC dc(&g_bmpLcd);
    CPen pen(PS_SOLID, 0, LCD_INK);
    CSelection<CPen> selected(dc, &pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.LineTo(x1, y1);
}

void LcdArc(int cx, int cy, int radius, double startAngle, double endAngle) {
    // An infinite end would never be reached and a NaN never compared: nothing to draw.
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle)) return;
    const double step = 0.01;
    auto point = [&](double angle) {
        double sine = 0, cosine = 0;
        LcdSinCos(angle, &sine, &cosine);
        return CPoint(LcdTruncate(cosine * radius + cx), LcdTruncate(sine * radius + cy));
    };
    // Each segment's end is the next one's start (the same angle, so the same point): it is
    // worked out once.
    CPoint p = point(startAngle);
    for (double angle = startAngle; endAngle - step >= angle; angle += step) {
        double next = angle + step;
        // At magnitudes where adding a step no longer changes the angle the sweep would never
        // end; stop there instead of hanging.
        if (next == angle) break;
        CPoint q = point(next);
        LcdLine(p.x, p.y, q.x, q.y);
        p = q;
    }
}

void LcdText(int x, int y, const char* text, int fontClass) {
    if (!text) return;
    CBitmapDC dc(&g_bmpLcd);
    CFont font;
    LcdCreateFont(&font, fontClass);
    CSelection<CFont> selected(dc, &font);
    CRect rect(x, y, 1000, 1000);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, static_cast<int>(std::strlen(text)), &rect, DT_LEFT | DT_TOP);
}

void LcdTitle(const char* text) {
    if (!text) text = "";
    CBitmapDC dc(&g_bmpLcd);
    CFont font;
    CreateLcdFont(&font, 11, 0);
    CSelection<CFont> selected(dc, &font);
    dc.SetBkMode(TRANSPARENT);
    CRect rect(0, 0, 101, 1000);
    dc.DrawText(text, &rect, DT_CENTER);
    CRect left, right;
    if (LcdTitleBars(dc.GetTextExtent(text).cx, &left, &right)) {
        CBrush black(LCD_INK);
        dc.FillRect(&left, &black);
        dc.FillRect(&right, &black);
    }
}

bool LcdTitleBars(int textWidth, CRect* left, CRect* right) {
    if (textWidth >= 90) return false;
    // The right bar is one column wider than the left: it runs to the canvas edge, column 101,
    // while the text is centred between columns 0 and 100.
    int a = (101 - textWidth) / 2 - 3;
    *left = CRect(0, 1, a, 11);
    *right = CRect(101 - a, 1, LCD_WIDTH, 11);
    return true;
}
