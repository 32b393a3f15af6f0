// Text placement, advance, extent and clipping, in the real font (the compiled-in one)
// and in the built-in font. Glyph shapes of the real font are the font's business: what is
// tested is where ink lands, never what it looks like.
#include "tests/gdi/text_fixture.h"

namespace text_test {
namespace {

INSTANTIATE_TEST_SUITE_P(Fonts, TextTest, testing::Values(Engine::kReal, Engine::kBuiltin),
                         [](const auto& info) {
                             return info.param == Engine::kReal ? "Real" : "Builtin";
                         });

TEST_P(TextTest, FirstCellHasItsTopLeftCornerAtTheGivenPointAndGlyphsSitOnTheBaseline) {
    for (FontClass f : kClasses) {
        auto font = RealizeFont(LcdRequest(f));
        for (const char* text : {"H", "8", "g", "j", "_", "|"}) {
            SCOPED_TRACE(std::to_string(f.height) + "/" + std::to_string(f.width) + " " + text);
            const Ink ink = Draw(text, 20, 10, f);
            EXPECT_EQ(ink, GlyphInk(*font, text[0], 20, 10 + font->Ascent()));
            CRect box = Box(ink);
            ASSERT_FALSE(box.IsRectEmpty());
            EXPECT_GE(box.left, 20);
            EXPECT_GE(box.top, 10);
            EXPECT_LT(box.left, 20 + font->Advance(text[0]));
            EXPECT_LE(box.bottom, 10 + font->Height());
        }
        EXPECT_EQ(Box(Draw("H", 20, 10, f)).bottom, 10 + font->Ascent());
    }
}

TEST_P(TextTest, RepeatedCharactersAdvanceByTheRequestedWidth) {
    const CRect all(0, 0, 120, 80);
    for (FontClass f : kClasses) {
        auto font = RealizeFont(LcdRequest(f));
        const int advance = font->Advance('W');
        if (f.width > 0) {
            EXPECT_EQ(advance, f.width);
        }
        for (char c : {'8', 'W', 'm', 'i', '='}) {
            SCOPED_TRACE(std::to_string(f.height) + "/" + std::to_string(f.width) + " " + c);
            Ink one = Draw(std::string(1, c), 10, 10, f), expected;
            for (int k = 0; k < 6; ++k)
                expected = Union(expected, Shifted(one, k * advance, 0, all));
            EXPECT_EQ(Draw(std::string(6, c), 10, 10, f), expected);
            EXPECT_EQ(Extent(std::string(6, c), f), CSize(6 * advance, font->Height()))
                << "extent of six";
        }
    }
}

TEST_P(TextTest, ExtentIsTheSumOfAdvancesWithoutPrefixOrBreakHandling) {
    for (FontClass f : kClasses) {
        auto font = RealizeFont(LcdRequest(f));
        const int w = font->Advance('0');
        EXPECT_EQ(Extent("", f), CSize(0, font->Height()));
        EXPECT_EQ(Extent("= 60.0", f).cx, 6 * w);
        EXPECT_EQ(Extent("a&&b\n", f).cx, 5 * w);  // monospace: every byte has the same advance
    }
    // No font selected: the built-in font at its own size.
    EXPECT_EQ(m_dc.GetTextExtent("abc", 3), CSize(18, 9));
}

TEST_P(TextTest, TextIsCutAtTheBitmapEdgesAndAnyCoordinateIsSafe) {
    const FontClass f = kClasses[0];
    const CRect all(0, 0, 120, 80);
    const Ink reference = Draw("8W8W8W", 40, 30, f);
    struct Case {
        int x, y;
    } cases[] = {{-7, 30}, {40, -6}, {-13, -9}, {110, 30}, {40, 75}, {115, 77}};
    for (Case c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(Draw("8W8W8W", c.x, c.y, f), Shifted(reference, c.x - 40, c.y - 30, all));
    }
    for (int x : {120, 1000, INT_MAX - 1, INT_MIN})
        for (int y : {0, 80, INT_MAX - 1, INT_MIN}) {
            CRect r(x, y, INT_MAX, INT_MAX);
            if (x >= 0 && x < 120 && y < 80) continue;
            EXPECT_TRUE(Draw("8W8W8W\n8W8W8W", x, y, f, 0, &r).empty()) << x << "," << y;
        }
    // A rectangle spanning every int: the centred line starts at -6 and shows its right part.
    CRect span(INT_MIN, 30, INT_MAX, INT_MAX);
    const int w = RealizeFont(LcdRequest(f))->Advance('8');
    const int64_t start = int64_t{INT_MIN} + (int64_t{UINT32_MAX} - 6 * w) / 2;
    EXPECT_EQ(Draw("8W8W8W", 0, 0, f, DT_CENTER, &span),
              Shifted(reference, static_cast<int>(start - 40), 0, all));
}

TEST_P(TextTest, TextIsClippedToItsRectangle) {
    // The text starts at the rectangle's top-left corner, so it is its right and bottom
    // edges that cut (centred text, cut on both sides, is tested below).
    const FontClass f = kClasses[0];
    const Ink reference = Draw("8W8W8W", 40, 30, f);
    for (CRect r : {CRect(40, 30, 47, 35), CRect(40, 30, 52, 60), CRect(40, 30, 1000, 36),
                    CRect(40, 30, 40, 60)}) {
        EXPECT_EQ(Draw("8W8W8W", 40, 30, f, 0, &r), Shifted(reference, 0, 0, r));
    }
}

TEST_P(TextTest, BytesBeyondAsciiAreTheCodePagesCharacters) {
    const FontClass f = kClasses[0];
    const Ink missing = Draw("\x81", 10, 10, f);  // unassigned in the code page
    ASSERT_FALSE(missing.empty());
    for (const char* text : {"\x80", "\x9F", "\xE9", "\xB0", "\x7F", "\x01"}) {
        SCOPED_TRACE(static_cast<unsigned>(static_cast<unsigned char>(text[0])));
        Ink ink = Draw(text, 10, 10, f);
        bool assigned = static_cast<unsigned char>(text[0]) >= 0x80;
        if (GetParam() == Engine::kBuiltin || !assigned) {
            EXPECT_EQ(ink, missing);
        } else {
            EXPECT_NE(ink, missing);
            EXPECT_FALSE(ink.empty());
        }
    }
}

}  // namespace
}  // namespace text_test
