/*
 * Draws on the shared canvas g_bmpLcd through the Lcd calls and reads the pixels back to see
 * exactly which ones became ink. The fixture hands every test a cleared canvas; a test then draws
 * and compares the ink, as a set of coordinates or as a picture, with what it expects. Ink adds up
 * from call to call, so a test that draws several shapes clears between them, unless nothing
 * should have been drawn. The title bars' geometry is also tested by itself, without a canvas.
 */
#include "lcd/lcd.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <set>

#include "platform/gdi/dc.h"
#include "tests/support/picture.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

class LcdTest : public testing::Test {
protected:
    void SetUp() override {
        LcdCreate();
        LcdClear();
    }
    // As a set the ink compares equal whatever order the pixels were found in.
    static Pixels Ink() {
        auto v = InkPixels(g_bmpLcd);
        return Pixels(v.begin(), v.end());
    }
    // A right below left or a bottom below top gives the empty set, and nothing is clipped here:
    // callers pass the part on the canvas.
    static Pixels Rect(int left, int top, int right, int bottom) {  // inclusive
        Pixels p;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                p.emplace(x, y);
        return p;
    }
    // Sets the pixels one by one on the bitmap, so the tests of clearing and erasing do not lean
    // on another Lcd drawing call.
    static void FillInk() {
        for (int y = 0; y < LCD_HEIGHT; ++y)
            for (int x = 0; x < LCD_WIDTH; ++x)
                g_bmpLcd.SetPixel(x, y, LCD_INK);
    }
};

TEST_F(LcdTest, ClearSetsEveryPixelToTheBackground) {
    FillInk();
    LcdClear();
    for (int y = 0; y < LCD_HEIGHT; ++y)
        for (int x = 0; x < LCD_WIDTH; ++x)
            ASSERT_EQ(g_bmpLcd.GetPixel(x, y), LCD_BACKGROUND);
    // A COLORREF holds red in its lowest byte: this is red 0x9C, green 0xCF, blue 0x63.
    EXPECT_EQ(LCD_BACKGROUND, 0x0063CF9Cu);
}

// Edges are inclusive, so 5 to 5 is one pixel and a right of left - 1 is none. The INT_MAX cases
// matter because turning an inclusive edge into an exclusive one by adding 1 would overflow.
TEST_F(LcdTest, EraseRectTakesAllFourEdgesInclusive) {
    struct Case {
        int l, t, r, b;
        Pixels erased;
    } cases[] = {
        {75, 18, 101, 44, Rect(75, 18, 101, 44)},
        {5, 5, 5, 5, {{5, 5}}},
        {97, 54, 96, 56, {}},
        {5, 9, 7, 8, {}},
        {-10, -10, 1, 0, Rect(0, 0, 1, 0)},
        {100, 62, INT_MAX, INT_MAX, Rect(100, 62, 101, 63)},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, Rect(0, 0, 101, 63)},
    };
    for (const Case& c : cases) {
        FillInk();
        LcdEraseRect(c.l, c.t, c.r, c.b);
        // Starts from the full canvas and takes out the erased part, so a pixel erased outside the
        // rectangle fails as well as one left inside it.
        Pixels expected = Rect(0, 0, LCD_WIDTH - 1, LCD_HEIGHT - 1);
        for (const auto& p : c.erased)
            expected.erase(p);
        EXPECT_EQ(Ink(), expected)
            << "LcdEraseRect(" << c.l << ", " << c.t << ", " << c.r << ", " << c.b << ")";
    }
}

// A line whose ends are the same point draws nothing, though any longer one sets both ends. From
// INT_MIN to INT_MAX the length does not fit an int, yet the visible part must still be complete.
TEST_F(LcdTest, LinesSetBothEndsAndEveryPixelBetween) {
    struct Case {
        int x1, y1, x2, y2;
        Pixels ink;
    } cases[] = {
        {15, 53, 96, 53, Rect(15, 53, 96, 53)},
        {97, 54, 97, 56, Rect(97, 54, 97, 56)},
        {3, 3, 3, 3, {}},
        {2, 2, 5, 5, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {5, 2, 2, 5, {{5, 2}, {4, 3}, {3, 4}, {2, 5}}},
        {-5, 10, 3, 10, Rect(0, 10, 3, 10)},
        {INT_MIN, 20, INT_MAX, 20, Rect(0, 20, 101, 20)},
        {40, INT_MIN, 40, INT_MAX, Rect(40, 0, 40, 63)},
        {200, 0, 300, 50, {}},
    };
    for (const Case& c : cases) {
        LcdClear();
        LcdLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(Ink(), c.ink) << "LcdLine(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", "
                                << c.y2 << ")";
    }
}

TEST_F(LcdTest, SlopedLinesAreConnectedAndTheSameFromEitherEnd) {
    const int ends[][4] = {{0, 0, 101, 63}, {10, 50, 13, 2},  {7, 7, 12, 9},
                           {90, 3, 4, 60},  {50, 30, 51, 40}, {-30, 70, 130, -9}};
    for (const auto& e : ends) {
        LcdClear();
        LcdLine(e[0], e[1], e[2], e[3]);
        Pixels forward = Ink();
        LcdClear();
        // The same line with its ends swapped; rounding that depended on the direction would move
        // some pixels.
        LcdLine(e[2], e[3], e[0], e[1]);
        EXPECT_EQ(Ink(), forward);
        // Every pixel but the ends has a neighbour, and the on-canvas ends are set.
        for (auto [x, y] : forward) {
            // The test on dx and dy leaves out the pixel itself, which would otherwise count as
            // its own neighbour.
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    neighbours += (dx || dy) && forward.count({x + dx, y + dy});
            EXPECT_GE(neighbours, 1) << x << "," << y;
        }
        // A start such as (-30, 70) is clipped away, so it is looked for only when it lies on the
        // canvas.
        if (e[0] >= 0 && e[0] < LCD_WIDTH && e[1] >= 0 && e[1] < LCD_HEIGHT) {
            EXPECT_TRUE(forward.count({e[0], e[1]}));
        }
    }
}

// A sweep to 6.3 goes just past a full turn of about 6.283, which closes the circle. Points are
// truncated to whole pixels, so only the start at angle 0 reaches the centre plus the radius: that
// is the single pixel sticking out on the right of each picture.
TEST_F(LcdTest, CirclesOfRadiusOneTwoAndFive) {
    LcdArc(10, 55, 1, 0.0, 6.3);
    EXPECT_TRUE(PictureIs(g_bmpLcd, 8, 53, R"(
        .....
        .##..
        .###.
        .....
    )"));
    // The picture covers just a window of the canvas; the total shows that no ink lies outside it.
    EXPECT_EQ(Ink().size(), 5u);

    LcdClear();
    LcdArc(10, 55, 2, 0.0, 6.3);
    EXPECT_TRUE(PictureIs(g_bmpLcd, 7, 52, R"(
        ......
        .####.
        .#..#.
        .#..##
        .####.
        ......
    )"));
    EXPECT_EQ(Ink().size(), 13u);

    LcdClear();
    LcdArc(10, 55, 5, 0.0, 6.3);
    EXPECT_TRUE(PictureIs(g_bmpLcd, 4, 49, R"(
        ............
        ...######...
        ..#......#..
        .#........#.
        .#........#.
        .#........#.
        .#........##
        .#........#.
        .#........#.
        ..#......#..
        ...######...
        ............
    )"));
    EXPECT_EQ(Ink().size(), 29u);
}

TEST_F(LcdTest, ArcSweepsCountChordsByAccumulatedAngle) {
    LcdArc(50, 30, 0, 0.0, 6.3);
    EXPECT_TRUE(Ink().empty()) << "radius 0";
    // 1.0099 - 0.01 is 0.9999, already below the start of 1.0.
    LcdArc(50, 30, 20, 1.0, 1.0099);
    EXPECT_TRUE(Ink().empty()) << "end - 0.01 below start: no chord";
    // At radius 60 a chord of 0.01 radian spans one pixel: one chord sets two pixels.
    LcdArc(10, 0, 60, 0.0, 0.01);
    EXPECT_EQ(Ink(), (Pixels{{70, 0}, {69, 0}}));
    LcdClear();
    // The second chord ends at 0.02 radian, where x is 10 + 60 cos 0.02 = 69.99 and y is 60 sin
    // 0.02 = 1.2, which truncate to (69, 1).
    LcdArc(10, 0, 60, 0.0, 0.02);
    EXPECT_EQ(Ink(), (Pixels{{70, 0}, {69, 0}, {69, 1}}));
}

TEST_F(LcdTest, ArcPointsBetweenMinusOneAndZeroTruncateOntoTheEdge) {
    // Points of this circle reach x and y of -0.5 .. 0: they land on column and row 0.
    LcdArc(0, 0, 1, 0.0, 6.3);
    // Angle 0 gives (1, 0); the later points have both coordinates between -1 and 1 and fall on
    // (0, 0).
    EXPECT_EQ(Ink(), (Pixels{{0, 0}, {1, 0}}));
}

TEST_F(LcdTest, ArcWithAnglesTooLargeToStepEndsInsteadOfHanging) {
    // Adding 0.01 to 1e300 gives 1e300 again, so a loop that only waits for the angle to pass the
    // end would never finish.
    LcdArc(50, 30, 10, 1e300, 2e300);
    LcdArc(50, 30, 10, 0.0, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(Ink().empty());
}

TEST_F(LcdTest, ArcWithAnAngleThatIsNotFiniteDrawsNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An infinite start does not move when 0.01 is added, an infinite end is never reached, and
    // comparisons with NaN are false.
    const double angles[][2] = {{0.0, inf}, {-inf, 1.0}, {-inf, inf}, {nan, 1.0}, {inf, inf}};
    for (const auto& a : angles) {
        LcdArc(50, 30, 10, a[0], a[1]);
        EXPECT_TRUE(Ink().empty()) << a[0] << " to " << a[1];
    }
}

TEST_F(LcdTest, ArcFarOffTheCanvasIsClipped) {
    // The centre plus the radius is beyond an int here. In the next call the centre is on the
    // canvas but the whole sweep lies far to its right.
    LcdArc(INT_MAX, INT_MIN, INT_MAX, 0.0, 6.3);
    LcdArc(50, 30, 2000000000, 0.0, 0.5);
    EXPECT_TRUE(Ink().empty());
}

// The left bar ends at (101 - w) / 2 - 3 and the right one mirrors it: for w = 84 that is 8 - 3 =
// 5 and 101 - 5 = 96. From a width of 90 on there are no bars.
TEST(LcdTitleBars, FollowTheTextWidth) {
    struct Case {
        int w;
        bool bars;
        CRect left, right;
    } cases[] = {
        {0, true, {0, 1, 47, 11}, {54, 1, 102, 11}},
        {84, true, {0, 1, 5, 11}, {96, 1, 102, 11}},
        {85, true, {0, 1, 5, 11}, {96, 1, 102, 11}},
        {89, true, {0, 1, 3, 11}, {98, 1, 102, 11}},
        {90, false, {}, {}},
        {200, false, {}, {}},
    };
    for (const Case& c : cases) {
        CRect left, right;
        ASSERT_EQ(LcdTitleBars(c.w, &left, &right), c.bars) << "w " << c.w;
        if (!c.bars) continue;
        EXPECT_EQ(left, c.left) << "w " << c.w;
        EXPECT_EQ(right, c.right) << "w " << c.w;
    }
}

// The bars are those of width 0. A CRect leaves out its right and bottom edges, so 0 to 47 by 1 to
// 11 inks columns 0 to 46 and rows 1 to 10.
TEST_F(LcdTest, EmptyTitleDrawsOnlyTheBars) {
    LcdTitle("");
    Pixels expected = Rect(0, 1, 46, 10);
    Pixels right = Rect(54, 1, 101, 10);
    expected.insert(right.begin(), right.end());
    EXPECT_EQ(Ink(), expected);
}

TEST_F(LcdTest, TitleTextIsCentredAndStaysWithinColumnsZeroToHundred) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    // The width measured with this font has to be the width the title is laid out with, or the
    // columns expected below are wrong.
    font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, FIXED_PITCH, "Arial");
    dc.SelectObject(&font);
    const char* title = "Convert F->C";
    int w = dc.GetTextExtent(title).cx;
    ASSERT_LT(w, 90);
    LcdTitle(title);
    // The bars stop three columns short of the text. With w = 60 the text would take columns 20 to
    // 79, and the bars 0 to 16 and 84 onwards.
    int a = (101 - w) / 2 - 3;
    int textLeft = (101 - w) / 2;
    for (auto [x, y] : Ink()) {
        bool inBar = y >= 1 && y <= 10 && (x < a || x >= 101 - a);
        bool inText = x >= textLeft && x < textLeft + w;
        EXPECT_TRUE(inBar || inText) << "stray ink at " << x << "," << y;
    }
    // A title wider than the canvas loses both ends and never reaches column 101.
    LcdClear();
    LcdTitle("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    for (auto [x, y] : Ink())
        EXPECT_LE(x, 100);
}

TEST_F(LcdTest, UnlistedFontClassesDrawAlikeAndClassFiveLikeClassZero) {
    auto drawn = [](int fontClass) {
        LcdClear();
        LcdText(3, 5, "Fahrenheit 0.5 &x", fontClass);
        return Ink();
    };
    Pixels unlisted = drawn(3);
    // Without this, classes that drew nothing at all would pass as alike.
    EXPECT_FALSE(unlisted.empty());
    for (int c : {4, 7, 100, -1, INT_MIN})
        EXPECT_EQ(drawn(c), unlisted) << "class " << c;
    EXPECT_EQ(drawn(5), drawn(0));
    EXPECT_NE(drawn(0), unlisted);
}

TEST_F(LcdTest, TextBeginsAtItsCellAndIsCutAtTheCanvasEdges) {
    LcdText(70, 18, "= 60.0", LCD_FONT_LARGE_ALT);
    Pixels ink = Ink();
    ASSERT_FALSE(ink.empty());
    for (auto [x, y] : ink) {
        EXPECT_GE(x, 70);
        EXPECT_GE(y, 18);
        // Six characters, each advancing 5 pixels.
        EXPECT_LT(x, 70 + 6 * 5);
    }
    LcdClear();
    LcdText(LCD_WIDTH, 0, "XXXX", 0);
    LcdText(0, LCD_HEIGHT, "XXXX", 0);
    LcdText(INT_MAX, INT_MAX, "XXXX", 0);
    LcdText(INT_MIN, INT_MIN, "XXXX", 0);
    LcdText(5, 5, nullptr, 0);
    EXPECT_TRUE(Ink().empty());
    LcdText(95, 58, "WWWW", 0);
    for (auto [x, y] : Ink())
        EXPECT_GE(x, 95);
    // Shows that the loop above had ink to check: the text is cut at the edges, not dropped.
    EXPECT_FALSE(Ink().empty());
}

}  // namespace
