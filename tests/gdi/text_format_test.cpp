// How DrawText lays out and colours what it draws: line breaks, prefix ampersands, centring,
// the text colour and the background modes, in both fonts.
#include "tests/gdi/text_fixture.h"

namespace text_test {
namespace {

// CR followed by LF is one break, but LF followed by CR is two, so "8W\n\r8W" has an empty line in
// the middle. A break at the very end adds no line to the returned height.
TEST_P(TextTest, CarriageReturnLineFeedAndBothEachBreakOneLine) {
    const CRect all(0, 0, 120, 80);
    for (FontClass f : {kClasses[0], kClasses[3]}) {
        const int h = RealizeFont(LcdRequest(f))->Height();
        // A single line serves as the reference, and the expected pictures are shifted copies of
        // it. That keeps the test independent of the glyphs' shapes.
        const Ink line = Draw("8W", 10, 5, f);
        struct Case {
            const char* text;
            int lines;
        } cases[] = {{"8W\r8W", 2},   {"8W\n8W", 2},       {"8W\r\n8W", 2},
                     {"8W\n\r8W", 3}, {"8W\r\n\r\n8W", 3}, {"8W\n", 1}};
        for (Case c : cases) {
            SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
            Ink expected = line;
            // Texts longer than four bytes have a second "8W", which lands on the last line; lines
            // between stay blank. "8W\n" has three bytes and keeps the single line.
            if (std::string(c.text).size() > 4)
                expected = Union(line, Shifted(line, 0, (c.lines - 1) * h, all));
            EXPECT_EQ(Draw(c.text, 10, 5, f), expected);
            // m_lastHeight belongs to the latest Draw, so this check has to follow the one above.
            EXPECT_EQ(m_lastHeight, c.lines * h);
        }
    }
}

TEST_P(TextTest, AmpersandUnderlinesTheNextCharacterAndTwoDrawOne) {
    const CRect all(0, 0, 120, 80);
    for (FontClass f : kClasses) {
        SCOPED_TRACE(std::to_string(f.height) + "/" + std::to_string(f.width));
        auto font = RealizeFont(LcdRequest(f));
        const int w = font->Advance('8'), x = 10, y = 5;
        // The ampersand's ink is taken straight from its glyph, since DrawText would treat a lone
        // one as a prefix.
        const Ink amp = GlyphInk(*font, '&', x + w, y + font->Ascent());  // no prefix processing
        Ink underline;
        // The underline is worked out for the second cell, columns x + w to x + 2w - 1, across the
        // whole advance and not just the inked part.
        const int u = y + font->Ascent() + font->UnderlineOffset();
        for (int row = u; row < u + font->UnderlineThickness(); ++row)
            for (int col = x + w; col < x + 2 * w; ++col)
                underline.emplace(col, row);
        // With an empty underline the comparisons below would hold even if none were drawn.
        ASSERT_FALSE(underline.empty());
        const Ink eight = Draw("8", x, y, f), a = Draw("a", x, y, f);

        // The prefix takes no width, so the a sits in the second cell.
        EXPECT_EQ(Draw("8&a", x, y, f), Union(Union(eight, Shifted(a, w, 0, all)), underline));
        EXPECT_EQ(Draw("8&&a", x, y, f), Union(Union(eight, amp), Shifted(a, 2 * w, 0, all)));
        // The first two ampersands draw one in the second cell; the third is a prefix again, so
        // the a and its underline move to the third cell.
        EXPECT_EQ(Draw("8&&&a", x, y, f),
                  Union(Union(eight, amp),
                        Union(Shifted(a, 2 * w, 0, all), Shifted(underline, w, 0, all))));
        EXPECT_EQ(Draw("8&", x, y, f), eight);  // a trailing '&' draws nothing
        // An '&' right before a break must not swallow the break: the second 8 still starts a new
        // line.
        EXPECT_EQ(Draw("8&\n8", x, y, f), Union(eight, Shifted(eight, 0, font->Height(), all)));
    }
}

TEST_P(TextTest, CentredLinesStartHalfTheSpareWidthIn) {
    const CRect all(0, 0, 120, 80);
    const FontClass title{11, 0};
    const int w = RealizeFont(LcdRequest(title))->Advance('8');
    const int h = RealizeFont(LcdRequest(title))->Height();
    const Ink one = Draw("8", 0, 0, title);
    // With the built-in advance of 6, seven characters start at (101 - 42) / 2 = 29, and twenty
    // start at -9 and lose ink on both sides.
    for (int n : {1, 2, 7, 20}) {
        SCOPED_TRACE(n);
        CRect r(0, 0, 101, 1000);
        Ink expected;
        const int start = (101 - n * w) / 2;  // negative for a line wider than the rectangle
        for (int k = 0; k < n; ++k)
            expected = Union(expected, Shifted(one, start + k * w, 0, r));
        EXPECT_EQ(Draw(std::string(n, '8'), 0, 0, title, DT_CENTER, &r), expected);
    }
    // Each line is centred on its own.
    CRect r(10, 5, 41, 1000);
    // The rectangle is 31 wide. With an advance of 6 the three characters start at 10 + 13 / 2 =
    // 16 and the single one at 10 + 25 / 2 = 22. The two statements below add the rest of the
    // first line.
    Ink expected = Union(Shifted(one, 10 + (31 - 3 * w) / 2, 5, all),
                         Shifted(one, 10 + (31 - w) / 2, 5 + h, all));
    expected = Union(expected, Shifted(one, 10 + (31 - 3 * w) / 2 + 2 * w, 5, all));
    expected = Union(expected, Shifted(one, 10 + (31 - 3 * w) / 2 + w, 5, all));
    EXPECT_EQ(Draw("888\r\n8", 0, 0, title, DT_CENTER, &r), expected);
}

TEST_P(TextTest, EveryPixelWrittenIsTheTextColourAndTransparentModeKeepsTheRest) {
    const COLORREF text = RGB(200, 30, 40);
    m_dc.SetTextColor(text);
    for (FontClass f : kClasses) {
        // A checkerboard background shows any pixel the text wrongly touches.
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x)
                m_bmp.SetPixel(x, y, (x + y) % 2 ? kBackground : RGB(255, 255, 255));
        // Draw is not used here because it clears the bitmap first and would wipe out the
        // checkerboard.
        CFont font;
        font.CreateFontIndirect(LcdRequest(f));
        CFont* old = m_dc.SelectObject(&font);
        CRect r(0, 0, 1000, 1000);
        m_dc.DrawText("Fahrenheit = -40.0 \x80\xE9\x9F&x@#%", -1, &r, 0);
        m_dc.SelectObject(old);
        int inked = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                COLORREF c = m_bmp.GetPixel(x, y),
                         bg = (x + y) % 2 ? kBackground : RGB(255, 255, 255);
                // A blend of text and background colour would fail here, so this also rules out
                // smoothed edges.
                ASSERT_TRUE(c == bg || c == text) << x << "," << y;
                inked += c == text;
            }
        // Without this, a call that drew nothing would pass the loop above.
        EXPECT_GT(inked, 40);
    }
}

TEST_P(TextTest, OpaqueModeFillsEachLinesCellsWithTheBackgroundColour) {
    const FontClass f = kClasses[1];
    auto font = RealizeFont(LcdRequest(f));
    const int w = font->Advance('8'), h = font->Height();
    // SetUp chose TRANSPARENT, so the mode has to be changed before drawing.
    m_dc.SetBkMode(OPAQUE);
    m_dc.SetBkColor(RGB(255, 255, 255));
    Draw("88\n8", 3, 4, f);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            // The fill follows each line's own width: two cells on the first line, one on the
            // second. In the built-in font, 5 by 14, that is columns 3 to 12 in rows 4 to 17, then
            // columns 3 to 7 in rows 18 to 31.
            bool cell = (y >= 4 && y < 4 + h && x >= 3 && x < 3 + 2 * w) ||
                        (y >= 4 + h && y < 4 + 2 * h && x >= 3 && x < 3 + w);
            COLORREF c = m_bmp.GetPixel(x, y);
            if (cell)
                ASSERT_TRUE(c == RGB(255, 255, 255) || c == RGB(0, 0, 0)) << x << "," << y;
            else
                ASSERT_EQ(c, kBackground) << x << "," << y;
        }
}

// The real font draws the code page's characters; the built-in font has ASCII only and a box
// for every other byte.
}  // namespace
}  // namespace text_test
