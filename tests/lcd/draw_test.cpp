// LcdPixel, LcdFillRect, LcdInvertRect, LcdBitmap and LcdTextWidth: their pixels at the
// edges and beyond them, any int included.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "lcd/lcd.h"
#include "tests/support/picture.h"

namespace {

class LcdDrawTest : public testing::Test {
protected:
    void SetUp() override {
        LcdCreate();
        LcdClear();
    }
    static int InkCount() { return static_cast<int>(InkPixels(g_bmpLcd).size()); }
};

TEST_F(LcdDrawTest, PixelsInkAndBackgroundAndNothingOffTheScreen) {
    LcdPixel(1, 1, true);
    LcdPixel(3, 1, true);
    LcdPixel(2, 2, true);
    LcdPixel(3, 1, false);
    EXPECT_TRUE(PictureIs(g_bmpLcd, 0, 0, R"(
        .....
        .#...
        ..#..
        .....
    )"));
    const int off[][2] = {{-1, 0},      {0, -1},      {LCD_WIDTH, 0},     {0, LCD_HEIGHT},
                          {INT_MIN, 0}, {0, INT_MAX}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN}};
    for (const auto& p : off)
        LcdPixel(p[0], p[1], true);
    EXPECT_EQ(InkCount(), 2);
    LcdPixel(101, 63, true);
    LcdPixel(0, 0, true);
    EXPECT_TRUE(PictureIs(g_bmpLcd, 99, 61, R"(
        ...
        ...
        ..#
    )"));
    EXPECT_EQ(InkCount(), 4);
}

TEST_F(LcdDrawTest, FillAndInvertTakeAllFourEdgesInclusiveAndClip) {
    struct Case {
        int l, t, r, b;
        int count;  // the ink pixels after a fill on a clear screen
    } cases[] = {
        {2, 1, 4, 2, 6},
        {5, 5, 5, 5, 1},
        {7, 3, 6, 9, 0},  // right = left - 1
        {7, 3, 9, 2, 0},  // bottom = top - 1
        {-5, -5, 0, 0, 1},
        {100, 62, INT_MAX, INT_MAX, 4},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, LCD_WIDTH * LCD_HEIGHT},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN, 0},
        {LCD_WIDTH, 0, INT_MAX, 10, 0},
    };
    for (const Case& c : cases) {
        LcdClear();
        LcdFillRect(c.l, c.t, c.r, c.b);
        EXPECT_EQ(InkCount(), c.count) << "fill " << c.l << "," << c.t << "," << c.r << "," << c.b;
        LcdClear();
        LcdInvertRect(c.l, c.t, c.r, c.b);
        EXPECT_EQ(InkCount(), c.count)
            << "invert " << c.l << "," << c.t << "," << c.r << "," << c.b;
    }
    LcdClear();
    LcdFillRect(2, 1, 4, 2);
    LcdInvertRect(3, 0, 6, 2);  // over the fill's right part and beside it
    EXPECT_TRUE(PictureIs(g_bmpLcd, 0, 0, R"(
        ...####.
        ..#..##.
        ..#..##.
        ........
    )"));
    LcdInvertRect(3, 0, 6, 2);  // twice is as before
    EXPECT_TRUE(PictureIs(g_bmpLcd, 0, 0, R"(
        ........
        ..###...
        ..###...
        ........
    )"));
}

TEST_F(LcdDrawTest, InvertMakesAnyOtherColourInk) {
    g_bmpLcd.SetPixel(1, 0, RGB(128, 128, 128));  // a smoothed glyph edge
    LcdInvertRect(0, 0, 2, 0);
    EXPECT_EQ(g_bmpLcd.GetPixel(1, 0), LCD_INK);
    EXPECT_EQ(g_bmpLcd.GetPixel(0, 0), LCD_INK);
}

// An arrow 10 pixels wide: two bytes a row, the low six bits of the second unused.
const unsigned char kArrow[] = {
    0x0C, 0x00,  // ....##....
    0x0F, 0x00,  // ....####..
    0xFF, 0xC0,  // ##########
    0x0F, 0x3F,  // ....####..  (the unused bits set: never drawn)
    0x0C, 0x00,  // ....##....
};

TEST_F(LcdDrawTest, BitmapsDrawTheirOnesMostSignificantBitFirstAndLeaveTheZeros) {
    LcdFillRect(0, 0, 0, 6);  // ink under the picture's zeros stays
    LcdBitmap(0, 1, 10, 5, kArrow);
    EXPECT_TRUE(PictureIs(g_bmpLcd, 0, 0, R"(
        #...........
        #...##......
        #...####....
        ##########..
        #...####....
        #...##......
        #...........
    )"));
}

TEST_F(LcdDrawTest, BitmapsAreClippedAtEveryEdge) {
    LcdBitmap(-4, -2, 10, 5, kArrow);  // its lower right part, from row 2, column 4
    EXPECT_TRUE(PictureIs(g_bmpLcd, 0, 0, R"(
        ######..
        ####....
        ##......
        ........
    )"));
    LcdClear();
    LcdBitmap(LCD_WIDTH - 3, LCD_HEIGHT - 2, 10, 5, kArrow);  // its upper left corner
    EXPECT_TRUE(PictureIs(g_bmpLcd, LCD_WIDTH - 4, LCD_HEIGHT - 3, R"(
        ....
        ....
        ....
    )"));
    LcdBitmap(LCD_WIDTH - 6, LCD_HEIGHT - 3, 10, 5, kArrow);
    EXPECT_TRUE(PictureIs(g_bmpLcd, LCD_WIDTH - 6, LCD_HEIGHT - 3, R"(
        ....##
        ....##
        ######
    )"));
    LcdClear();
    const int far[][4] = {{INT_MAX, 0, 10, 5}, {INT_MIN, 0, 10, 5},
                          {0, INT_MIN, 10, 5}, {INT_MAX - 3, INT_MAX - 3, 10, 5},
                          {0, 0, 0, 5},        {0, 0, 10, 0},
                          {0, 0, -10, 5},      {0, 0, 10, INT_MIN}};
    for (const auto& f : far)
        LcdBitmap(f[0], f[1], f[2], f[3], kArrow);
    LcdBitmap(0, 0, 10, 5, nullptr);
    EXPECT_EQ(InkCount(), 0);
}

TEST_F(LcdDrawTest, BitmapsOfAnyWidthReadWholeBytesARow) {
    // 9 pixels wide: two bytes a row; the second byte's top bit is the ninth pixel.
    const unsigned char nine[] = {0x80, 0x80, 0x00, 0x00, 0x55, 0x00};
    LcdBitmap(1, 0, 9, 3, nine);
    EXPECT_TRUE(PictureIs(g_bmpLcd, 0, 0, R"(
        .#.......#.
        ...........
        ..#.#.#.#..
    )"));
}

TEST_F(LcdDrawTest, TextWidthIsTheAdvanceTextGives) {
    struct Case {
        const char* text;
        int fontClass;
        int width;
    } cases[] = {
        {"", LCD_FONT_LARGE, 0},
        {nullptr, LCD_FONT_LARGE, 0},
        {"12:34", LCD_FONT_LARGE, 25},
        {"12:34", LCD_FONT_NARROW, 20},
        {"abc", LCD_FONT_SMALL, 15},
        {"abc", 42, 12},
        {"a&&b", LCD_FONT_MEDIUM, 15},
        {"&File", LCD_FONT_MEDIUM, 20},
        {"end&", LCD_FONT_MEDIUM, 15},
        {"ab\ncdef\r\ngh", LCD_FONT_SMALL, 20},
        {"\xB0"
         "C",
         LCD_FONT_LARGE, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LcdTextWidth(c.text, c.fontClass), c.width)
            << (c.text ? c.text : "(null)") << " in class " << c.fontClass;
    // The width is where LcdText's ink ends: nothing drawn past it.
    for (const char* text : {"12:34", "Wed 1 Mar", "&&x"}) {
        LcdClear();
        LcdText(0, 0, text, LCD_FONT_LARGE);
        const int width = LcdTextWidth(text, LCD_FONT_LARGE);
        for (const auto& p : InkPixels(g_bmpLcd))
            EXPECT_LT(p.first, width) << text;
    }
}

}  // namespace
