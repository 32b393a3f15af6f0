// The font engine's own promises: the built-in font's glyphs and metrics, one realised font
// per request, and no request that breaks it.
#include "tests/gdi/text_fixture.h"

namespace text_test {
namespace {

// The rectangle starts at (1, 1), so the glyphs' seven ascent rows are rows 1 to 7 of the bitmap.
// Three cells of 6 columns and one line of 9 rows leave a blank border one pixel wide, which would
// show stray ink.
TEST(BuiltinFont, DrawsItsOwnGlyphsUnderlinedOneRowBelowTheBaseline) {
    BuiltinOnly builtin;
    CBitmap bmp;
    bmp.CreateBitmap(20, 11);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bmp);
    CBrush bg(kBackground);
    CRect all = bmp.Bounds();
    dc.FillRect(&all, &bg);
    dc.SetBkMode(TRANSPARENT);
    CRect r(1, 1, 1000, 1000);
    // No font selected: the built-in font at its own size (ascent 7, descent 2, advance 6).
    EXPECT_EQ(dc.DrawText("&Ag\x01", -1, &r, 0), 9);
    // The '&' takes no cell and underlines the A: row 1 + 7 + 1 = 9, columns 1 to 6, the full
    // advance. Byte 0x01 has no glyph and comes out as a box.
    EXPECT_TRUE(PictureIs(bmp, 0, 0, R"(
        ....................
        ..###........#####..
        .#...#.......#...#..
        .#...#..####.#...#..
        .#####.#...#.#...#..
        .#...#.#...#.#...#..
        .#...#.#...#.#...#..
        .#...#..####.#####..
        ...........#........
        .######.###.........
        ....................
    )"));
}

TEST(BuiltinFont, FollowsTheRequestedHeightAndWidth) {
    BuiltinOnly builtin;
    struct Case {
        int height, width, ascent, descent, advance;
    } cases[] = {
        {-13, 5, 11, 4, 5}, {-11, 5, 10, 4, 5}, {-10, 5, 9, 3, 5}, {-12, 4, 10, 4, 4},
        {-11, 0, 10, 4, 6}, {16, 0, 12, 4, 6},  {0, 0, 7, 2, 6},
    };
    for (Case c : cases) {
        // LcdRequest negates the height it is given, hence the minus sign here.
        LOGFONT lf = LcdRequest({-c.height, c.width});
        lf.lfHeight = c.height;
        auto font = RealizeFont(lf);
        EXPECT_TRUE(font->IsBuiltin());
        EXPECT_EQ(font->Ascent(), c.ascent) << c.height;
        EXPECT_EQ(font->Descent(), c.descent) << c.height;
        EXPECT_EQ(font->Advance('x'), c.advance) << c.height;
    }
}

// Equal requests must yield the same object, not merely an equal one, while a change of width
// alone must yield another.
TEST_P(TextTest, KeepsOneRealisedFontPerRequestAndCopesWithAnyRequest) {
    EXPECT_EQ(RealizeFont(LcdRequest({13, 5})), RealizeFont(LcdRequest({13, 5})));
    EXPECT_NE(RealizeFont(LcdRequest({13, 5})), RealizeFont(LcdRequest({13, 4})));
    // INT_MIN has no positive counterpart in an int, so a height of that value cannot simply be
    // negated.
    for (int v : {INT_MIN, -100000, 100000, INT_MAX}) {
        for (bool height : {true, false}) {
            LOGFONT lf = LcdRequest({13, 5});
            (height ? lf.lfHeight : lf.lfWidth) = v;
            auto realised = RealizeFont(lf);
            ASSERT_NE(realised, nullptr);
            EXPECT_GT(realised->Height(), 0);
            EXPECT_GT(realised->Advance('x'), 0);
            CFont font;
            font.CreateFontIndirect(lf);
            // The font lives for one pass of the loop, so the old one must be selected again
            // before it is destroyed.
            CFont* old = m_dc.SelectObject(&font);
            CRect r(-5, -5, 1000, 1000);
            m_dc.DrawText("W8&g\n&x", -1, &r, DT_CENTER);
            m_dc.SelectObject(old);
        }
    }
    // A positive height asks for the cell: ascent plus descent.
    LOGFONT cell = LcdRequest({13, 5});
    // In the built-in font -13 also ends up 15 high (11 + 4), but there the 13 leaves part of the
    // cell out.
    cell.lfHeight = 15;
    EXPECT_EQ(RealizeFont(cell)->Height(), 15);
}

}  // namespace
}  // namespace text_test
