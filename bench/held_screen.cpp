/*
 * Draws the converter's whole screen through one canvas object and checks the outcome against
 * ConvDrawScreen pixel by pixel. DrawScreenHeld repeats the steps of ConvDrawScreen and
 * ConvDrawValues in their order, with the coordinates written out again, so a change to the
 * converter's layout has to be made here too or HeldScreenMatches returns false. Both ways read
 * the same converter globals, overwrite the same two text buffers and draw into g_bmpLcd, which
 * LcdCreate must have set up first.
 */
#include "bench/held_screen.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "apps/converter/conv.h"
#include "lcd/lcd.h"
#include "platform/gdi/dc.h"

namespace {

// The negated height asks for a character height rather than a cell height, and a width of 0
// leaves the width to the font's own proportions.
void CreateLcdFont(CFont* font, int height, int width) {
    font->CreateFont(-height, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, FIXED_PITCH, "Arial");
}

// Everything the screen needs, made once and kept selected.
class HeldCanvas {
public:
    HeldCanvas()
        : m_dc(&g_bmpLcd),
          m_pen(PS_SOLID, 0, LCD_INK),
          m_background(LCD_BACKGROUND),
          m_ink(LCD_INK),
          m_selectedPen(m_dc, &m_pen) {
        CreateLcdFont(&m_large, 13, 5);
        CreateLcdFont(&m_title, 11, 0);
        m_dc.SetBkMode(TRANSPARENT);
    }

    // The corners are inclusive while FillRect leaves out the right and bottom edges, hence the +
    // 1: Erase(75, 18, 101, 44) clears 27 by 27 pixels.
    void Erase(int left, int top, int right, int bottom) {
        CRect r(left, top, right + 1, bottom + 1);
        m_dc.FillRect(&r, &m_background);
    }
    // LineTo leaves out its end point, so the stroke back to the start is what sets the pixel at
    // (x2, y2).
    void Line(int x1, int y1, int x2, int y2) {
        m_dc.MoveTo(x1, y1);
        m_dc.LineTo(x2, y2);
        m_dc.LineTo(x1, y1);
    }
    // Joins points 0.01 radian apart by short lines. An end of 6.3 lies just past a full turn, so
    // the circle closes.
    void Arc(int cx, int cy, int radius, double start, double end) {
        auto point = [&](double a) {
            return CPoint(LcdTruncate(std::cos(a) * radius + cx),
                          LcdTruncate(std::sin(a) * radius + cy));
        };
        for (double a = start; end - 0.01 >= a; a += 0.01) {
            CPoint p = point(a), q = point(a + 0.01);
            Line(p.x, p.y, q.x, q.y);
        }
    }
    void Text(int x, int y, const char* text) {
        // Selected on each call because Title leaves its own font in the context.
        m_dc.SelectObject(&m_large);
        CRect r(x, y, 1000, 1000);
        m_dc.DrawText(text, static_cast<int>(std::strlen(text)), &r, DT_LEFT | DT_TOP);
    }
    void Title(const char* text) {
        m_dc.SelectObject(&m_title);
        CRect r(0, 0, 101, 1000);
        m_dc.DrawText(text, static_cast<int>(std::strlen(text)), &r, DT_CENTER);
        CRect left, right;
        if (LcdTitleBars(m_dc.GetTextExtent(text, static_cast<int>(std::strlen(text))).cx, &left,
                         &right)) {
            m_dc.FillRect(&left, &m_ink);
            m_dc.FillRect(&right, &m_ink);
        }
    }

private:
    CBitmapDC m_dc;
    CPen m_pen;
    CBrush m_background, m_ink;
    CFont m_large, m_title;
    // Declared after m_dc and m_pen, so it is built once both exist and destroyed before either.
    CSelection<CPen> m_selectedPen;
};

}  // namespace

void DrawScreenHeld() {
    HeldCanvas c;
    const bool fToC = g_nConvMode == CONV_F_TO_C;
    c.Erase(0, 0, LCD_WIDTH - 1, LCD_HEIGHT - 1);
    c.Title(fToC ? "Convert F->C" : "Convert C->F");
    c.Text(0, 18, fToC ? "Fahrenheit" : "Celsius");
    c.Text(0, 32, fToC ? "Celsius" : "Fahrenheit");
    for (int radius = 5; radius >= 1; --radius)
        c.Arc(10, 55, radius, 0.0, 6.3);
    c.Line(15, 53, 96, 53);
    c.Line(15, 57, 96, 57);
    c.Line(97, 54, 97, 56);
    c.Line(55, 49, 55, 51);
    c.Line(55, 59, 55, 61);
    c.Line(54, 49, 56, 49);
    c.Line(54, 61, 56, 61);
    for (int x : {45, 35, 25, 65, 75, 85}) {
        c.Line(x, 50, x, 51);
        c.Line(x, 59, x, 60);
    }
    int end = LcdTruncate(55.0 + double{g_fCelsius});
    // At 120 F, about 48.9 C, the column would end past 103 and is held at 96.
    end = end < 15 ? 15 : end > 96 ? 96 : end;
    std::snprintf(g_szCelsius, sizeof g_szCelsius, "= %.1f", double{g_fCelsius});
    std::snprintf(g_szFahrenheit, sizeof g_szFahrenheit, "= %.1f", double{g_fFahrenheit});
    // Covers both value lines, so it has to come before the two texts.
    c.Erase(75, 18, 101, 44);
    c.Text(70, 18, fToC ? g_szFahrenheit : g_szCelsius);
    c.Text(70, 32, fToC ? g_szCelsius : g_szFahrenheit);
    for (int y = 54; y <= 56; ++y)
        c.Line(15, y, end, y);
    // With end at 96 the rectangle has no width and nothing is erased.
    c.Erase(end + 1, 54, 96, 56);
}

bool HeldScreenMatches() {
    auto pixels = [] {
        std::vector<COLORREF> v;
        for (int y = 0; y < LCD_HEIGHT; ++y)
            for (int x = 0; x < LCD_WIDTH; ++x)
                v.push_back(g_bmpLcd.GetPixel(x, y));
        return v;
    };
    ConvDrawScreen();
    const std::vector<COLORREF> perCall = pixels();
    // Cleared so that pixels left by the first drawing cannot hide something the second fails to
    // draw.
    LcdClear();
    DrawScreenHeld();
    return pixels() == perCall;
}
