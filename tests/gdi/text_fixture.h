// What the text tests share: the LCD's font requests, ink sets and a fixture that draws into
// a 120 x 80 bitmap with either the real font (baked into the program; on Windows the
// platform's, whose cases are skipped here) or the built-in one.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "tests/support/picture.h"

namespace text_test {

inline constexpr COLORREF kBackground = RGB(156, 207, 99);
using Ink = std::set<std::pair<int, int>>;

struct FontClass {
    int height;
    int width;
};
// The LCD's character sizes and the title's.
inline constexpr FontClass kClasses[] = {{13, 5}, {11, 5}, {10, 5}, {12, 4}, {11, 0}};

inline LOGFONT LcdRequest(FontClass f) {
    CFont font;
    font.CreateFont(-f.height, f.width, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, FIXED_PITCH, "Arial");
    return font.LogFont();
}

inline Ink Shifted(const Ink& ink, int dx, int dy, const CRect& keep) {
    Ink out;
    for (auto [x, y] : ink)
        if (keep.PtInRect(CPoint(x + dx, y + dy))) out.emplace(x + dx, y + dy);
    return out;
}

inline Ink Union(Ink a, const Ink& b) {
    a.insert(b.begin(), b.end());
    return a;
}

inline CRect Box(const Ink& ink) {
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (auto [x, y] : ink) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
    }
    return box;
}

// The ink of one glyph put down by hand, pen at (x, baseline), without DrawText.
inline Ink GlyphInk(const RealizedFont& font, unsigned char c, int x, int baseline) {
    Ink ink;
    GlyphImage g = font.Glyph(c);
    for (int r = 0; r < g.rows; ++r)
        for (int col = 0; col < g.width; ++col)
            if (g.bits[r * g.width + col]) ink.emplace(x + g.left + col, baseline - g.top + r);
    return ink;
}

struct BuiltinOnly {
    BuiltinOnly() { FontEngineForceBuiltin(true); }
    ~BuiltinOnly() { FontEngineForceBuiltin(false); }
};

enum class Engine { kReal, kBuiltin };
inline void PrintTo(Engine e, std::ostream* os) {
    *os << (e == Engine::kReal ? "the real font" : "the built-in font");
}

class TextTest : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        FontEngineForceBuiltin(GetParam() == Engine::kBuiltin);
#ifdef _WIN32
        // The platform draws the real font's text itself (tests/win); the layer has no glyphs
        // of it to place.
        if (GetParam() == Engine::kReal && RealizeFont(LcdRequest(kClasses[0]))->IsBuiltin())
            GTEST_SKIP() << "the platform's text is tested on its own";
#else
        if (GetParam() == Engine::kReal) {
            ASSERT_FALSE(RealizeFont(LcdRequest(kClasses[0]))->IsBuiltin())
                << "the compiled-in font did not load";
        }
#endif
        ASSERT_TRUE(m_bmp.CreateBitmap(120, 80));
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        ASSERT_NE(m_dc.SelectObject(&m_bmp), nullptr);
        m_dc.SetBkMode(TRANSPARENT);
    }
    void TearDown() override {
        FontEngineForceBuiltin(false);
    }

    void Clear(COLORREF color = kBackground) {
        CBrush brush(color);
        CRect all = m_bmp.Bounds();
        m_dc.FillRect(&all, &brush);
    }
    // Draws into a cleared bitmap, in the LCD's rectangle (x, y)-(1000, 1000) unless given.
    Ink Draw(const std::string& text, int x, int y, FontClass f, UINT format = 0,
             const CRect* rect = nullptr) {
        Clear();
        CRect r = rect ? *rect : CRect(x, y, 1000, 1000);
        CFont font;
        font.CreateFontIndirect(LcdRequest(f));
        CFont* old = m_dc.SelectObject(&font);
        m_lastHeight = m_dc.DrawText(text.c_str(), static_cast<int>(text.size()), &r, format);
        m_dc.SelectObject(old);
        auto pixels = InkPixels(m_bmp);
        return Ink(pixels.begin(), pixels.end());
    }
    CSize Extent(const std::string& text, FontClass f) {
        CFont font;
        font.CreateFontIndirect(LcdRequest(f));
        CFont* old = m_dc.SelectObject(&font);
        CSize size = m_dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
        m_dc.SelectObject(old);
        return size;
    }

    CBitmap m_bmp;
    CDC m_dc;
    int m_lastHeight = 0;
};

}  // namespace text_test
