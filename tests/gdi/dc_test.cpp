#include "platform/gdi/dc.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tests/gdi/canvas.h"
#include "tests/support/picture.h"

namespace {

TEST(Bitmap, SelectedIntoOneContextAtATime) {
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(4, 4));
    CDC a, b;
    a.CreateCompatibleDC(nullptr);
    b.CreateCompatibleDC(nullptr);
    CBitmap* stock = a.SelectObject(&bmp);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(b.SelectObject(&bmp), nullptr) << "already selected into a";
    EXPECT_EQ(a.SelectObject(stock), &bmp);
    EXPECT_NE(b.SelectObject(&bmp), nullptr) << "free again once selected out";
    b.DeleteDC();
    EXPECT_NE(a.SelectObject(&bmp), nullptr) << "deleting a context releases its bitmap";
}

// Every context shares the stock objects it starts with, so none may leave a mark on them for
// the next: a fresh context draws nothing, its bitmap still reads black, and deleting or
// re-making a stock object handed back by SelectObject changes nothing.
TEST(StockObjects, AreSharedByEveryContextAndNeverChange) {
    CDC first, second;
    first.CreateCompatibleDC(nullptr);
    second.CreateCompatibleDC(nullptr);
    CBrush white(RGB(255, 255, 255));
    CRect all(-5, -5, 5, 5);
    first.FillRect(&all, &white);
    EXPECT_EQ(first.GetClipBox(), CRect()) << "a context with the stock bitmap draws nothing";

    Canvas c(3, 1);
    ASSERT_TRUE(c.dc.BitBlt(0, 0, 3, 1, &second, 0, 0, SRCCOPY));
    EXPECT_TRUE(PictureIs(c.bmp, 0, 0, "#.."));  // the stock bitmap's one black pixel

    CBitmap a, b;
    a.CreateBitmap(1, 1);
    b.CreateBitmap(1, 1);
    CBitmap* stock = first.SelectObject(&a);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(second.SelectObject(&b), stock);
    EXPECT_FALSE(stock->CreateBitmap(8, 8));
    EXPECT_FALSE(stock->DeleteObject());
    EXPECT_EQ(first.SelectObject(stock), &a) << "the stock bitmap goes into any context";
    EXPECT_EQ(second.SelectObject(stock), &b);

    CPen red(PS_SOLID, 0, RGB(255, 0, 0));
    CPen* stockPen = first.SelectObject(&red);
    CBrush* stockBrush = first.SelectObject(&white);
    ASSERT_NE(stockPen, nullptr);
    ASSERT_NE(stockBrush, nullptr);
    EXPECT_FALSE(stockPen->CreatePen(PS_NULL, 0, RGB(255, 255, 255)));
    EXPECT_FALSE(stockBrush->CreateSolidBrush(RGB(255, 255, 255)));
    stockPen->DeleteObject();
    stockBrush->DeleteObject();
    Canvas d(4, 1);
    d.Line(0, 0, 3, 0);  // a new context's stock pen: still black and one pixel
    EXPECT_TRUE(PictureIs(d.bmp, 0, 0, "###."));
    CBrush* fresh = d.dc.SelectObject(&white);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsNull());
    EXPECT_EQ(fresh->Color(), RGB(255, 255, 255));
}

// A bitmap over a window system's framebuffer: drawing lands in the caller's words, and
// neither creating nor deleting the bitmap clears or frees them.
TEST(Bitmap, OverWordsOfItsCallerDrawsIntoThemAndLeavesThemBehind) {
    std::vector<uint32_t> words(4 * 2, 0x00123456);
    {
        CBitmap bmp;
        ASSERT_TRUE(bmp.CreateOver(words.data(), 4, 2));
        EXPECT_EQ(bmp.GetPixel(3, 1), RGB(0x12, 0x34, 0x56)) << "created without clearing";
        CBitmapDC dc(&bmp);
        CBrush black(RGB(0, 0, 0));
        CRect r(1, 0, 3, 2), outside(-10, -10, 10, 10);
        dc.FillRect(&r, &black);
        EXPECT_EQ(words[0 * 4 + 1], 0u);
        EXPECT_EQ(words[1 * 4 + 2], 0u);
        EXPECT_EQ(words[1 * 4 + 3], 0x00123456u);
        // Selected, it stays as it is: the context's clip box is the bitmap's.
        std::vector<uint32_t> small(1);
        EXPECT_FALSE(bmp.CreateOver(small.data(), 1, 1));
        EXPECT_FALSE(bmp.CreateBitmap(1, 1));
        EXPECT_FALSE(bmp.DeleteObject());
        dc.FillRect(&outside, &black);
        EXPECT_EQ(words[1 * 4 + 3], 0u);
    }
    EXPECT_EQ(words[0], 0u) << "the words are the caller's after the bitmap goes";
    CBitmap bmp;
    for (auto [w, h] : {std::pair{0, 2}, {4, -1}, {INT_MAX, INT_MAX}})
        EXPECT_FALSE(bmp.CreateOver(words.data(), w, h)) << w << " x " << h;
}

TEST(Bitmap, RejectsSizesThatCannotBeStored) {
    CBitmap bmp;
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {INT_MAX, INT_MAX}, {100000, 100000}})
        EXPECT_FALSE(bmp.CreateBitmap(w, h)) << w << " x " << h;
    EXPECT_TRUE(bmp.IsNull());
    EXPECT_EQ(bmp.GetPixel(0, 0), CLR_INVALID);
}

TEST(FillRect, LeavesTheRightColumnAndBottomRowOutAndClips) {
    Canvas c(8, 5);
    CBrush black(RGB(0, 0, 0));
    CRect r(1, 1, 4, 3), off(-100, 3, 2, INT_MAX), huge(INT_MIN, INT_MIN, INT_MIN + 1, INT_MAX);
    c.dc.FillRect(&r, &black);
    c.dc.FillRect(&off, &black);
    c.dc.FillRect(&huge, &black);
    EXPECT_TRUE(PictureIs(c.bmp, 0, 0, R"(
        ........
        .###....
        .###....
        ##......
        ##......
    )"));
}

TEST(LineTo, LeavesTheEndPointOutAndMovesThere) {
    Canvas c(8, 4);
    c.Line(1, 1, 6, 1);
    c.dc.LineTo(6, 3);
    EXPECT_TRUE(PictureIs(c.bmp, 0, 0, R"(
        ........
        .######.
        ......#.
        ........
    )"));
    EXPECT_EQ(c.dc.MoveTo(0, 0), CPoint(6, 3));
}

// Three rows over eight columns: the ideal line crosses row boundaries at x = 4/3, 4 and 20/3;
// at x = 4 it lies exactly halfway and the pixel below is taken.
TEST(LineTo, SlopedLinesStepOncePerMajorPixel) {
    Canvas c(9, 4);
    c.Line(0, 0, 8, 3);
    EXPECT_TRUE(PictureIs(c.bmp, 0, 0, R"(
        ##.......
        ..##.....
        ....###..
        .......#.
    )"));
}

// Any int coordinates: the pixels on the canvas are those of the same line drawn on a canvas
// large enough to hold it, and the work does not grow with the length.
TEST(LineTo, FarEndsGiveThePixelsOfTheWholeLine) {
    Canvas small(20, 20);
    small.Line(-1000000000, -999999990, 1000000000, 1000000010);
    std::vector<std::pair<int, int>> diagonal;
    for (int x = 0; x < 10; ++x)
        diagonal.emplace_back(x, x + 10);
    EXPECT_EQ(InkPixels(small.bmp), diagonal);
    Canvas extreme(20, 20);
    extreme.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    extreme.Line(INT_MAX, INT_MIN, INT_MIN, INT_MAX);
    extreme.Line(INT_MIN, 5, INT_MAX, 5);
    std::vector<std::pair<int, int>> ink = InkPixels(extreme.bmp);
    EXPECT_FALSE(ink.empty());
    // The second diagonal runs along x + y = -1, wholly off the canvas.
    for (auto [x, y] : ink)
        EXPECT_TRUE(y == 5 || x == y) << x << "," << y;
    EXPECT_EQ(ink.size(), 20u + 19u);
}

// Lines of more than 2^31 steps, where the rounding's products no longer fit 63 bits: the
// slope 1/2 lines meet an exact half at every other column (row) and round it away from
// their start, so the two directions differ; the near-diagonal one has no halves.
TEST(LineTo, LongestLinesRoundHalvesAwayFromTheirStart) {
    const int kHalf = 1 << 30;
    struct Case {
        int x1, y1, x2, y2;
        const char* picture;
    } cases[] = {
        {INT_MIN, -kHalf, INT_MAX - 1, kHalf - 1, R"(
            #...........
            .##.........
            ...##.......
            .....##.....
            .......##...
            .........##.
            ...........#
        )"},
        {INT_MAX - 1, kHalf - 1, INT_MIN, -kHalf, R"(
            ##..........
            ..##........
            ....##......
            ......##....
            ........##..
            ..........##
            ............
        )"},
        {-kHalf + 2, INT_MIN, kHalf + 1, INT_MAX - 1, R"(
            ..#.........
            ...#........
            ...#........
            ....#.......
            ....#.......
            .....#......
            .....#......
        )"},
        {kHalf + 1, INT_MAX - 1, -kHalf + 2, INT_MIN, R"(
            ..#.........
            ..#.........
            ...#........
            ...#........
            ....#.......
            ....#.......
            .....#......
        )"},
        {INT_MIN + 3, INT_MIN, INT_MAX, INT_MAX, R"(
            .#..........
            ..#.........
            ...#........
            ....#.......
            .....#......
            ......#.....
            .......#....
        )"},
    };
    for (const Case& c : cases) {
        Canvas canvas(12, 7);
        canvas.Line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_TRUE(PictureIs(canvas.bmp, 0, 0, c.picture))
            << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST(LineTo, ClippedLineMatchesTheUnclippedOne) {
    const int lines[][4] = {{-7, 3, 25, 14}, {19, -30, 2, 40}, {-50, -3, 70, 11}, {3, 25, 15, -8}};
    for (const auto& l : lines) {
        Canvas big(200, 200), small(20, 20);
        big.Line(l[0] + 100, l[1] + 100, l[2] + 100, l[3] + 100);
        small.Line(l[0], l[1], l[2], l[3]);
        EXPECT_EQ(PictureOf(small.bmp, 0, 0, 20, 20), PictureOf(big.bmp, 100, 100, 20, 20))
            << l[0] << "," << l[1] << " to " << l[2] << "," << l[3];
    }
}

}  // namespace
