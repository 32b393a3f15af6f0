#include "platform/gdi/dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <iterator>

#include "tests/support/picture.h"

namespace {

// A memory context on a white bitmap of its own.
struct Canvas {
    CBitmap bmp;
    CDC dc;
    CBitmap* previous = nullptr;
    Canvas(int w, int h) {
        bmp.CreateBitmap(w, h);
        dc.CreateCompatibleDC(nullptr);
        previous = dc.SelectObject(&bmp);
        CBrush white(RGB(255, 255, 255));
        CRect all(0, 0, w, h);
        dc.FillRect(&all, &white);
    }
    void Line(int x1, int y1, int x2, int y2) {
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
    }
};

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

TEST(Blit, CopiesUnscaledAndClipsToBothBitmaps) {
    Canvas src(3, 2), dst(6, 4);
    src.bmp.SetPixel(0, 0, RGB(0, 0, 0));
    src.bmp.SetPixel(2, 1, RGB(0, 0, 0));
    EXPECT_TRUE(dst.dc.BitBlt(4, 2, 10, 10, &src.dc, 0, 0, SRCCOPY));
    EXPECT_TRUE(dst.dc.BitBlt(-2, -1, 3, 2, &src.dc, 0, 0, SRCCOPY));
    EXPECT_TRUE(dst.dc.BitBlt(INT_MIN, INT_MAX, INT_MAX, INT_MAX, &src.dc, 0, 0, SRCCOPY));
    EXPECT_TRUE(PictureIs(dst.bmp, 0, 0, R"(
        #.....
        ......
        ....#.
        ......
    )"));
    EXPECT_FALSE(dst.dc.BitBlt(0, 0, 3, 2, &src.dc, 0, 0, 0x00EE0086)) << "only SRCCOPY";
}

TEST(Blit, StretchReplicatesEachPixelIntoABlock) {
    Canvas src(2, 2), dst(9, 9);
    src.bmp.SetPixel(0, 0, RGB(0, 0, 0));
    src.bmp.SetPixel(1, 1, RGB(0, 0, 0));
    EXPECT_TRUE(dst.dc.StretchBlt(1, 1, 8, 8, &src.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_TRUE(PictureIs(dst.bmp, 0, 0, R"(
        .........
        .####....
        .####....
        .####....
        .####....
        .....####
        .....####
        .....####
        .....####
    )"));
}

// A copy within one bitmap, overlapping itself down or up, copies what was there before:
// a copy row by row from the top goes wrong on the first, from the bottom on the second.
TEST(Blit, WithinOneBitmapReadsEachPixelBeforeOverwritingIt) {
    const char* start = R"(
        #..#..
        .#....
        ....#.
        ......
    )";
    const struct {
        int x, y, xSrc, ySrc;
        const char* picture;
    } cases[] = {
        {1, 1, 0, 0, R"(
            #..#..
            .#..#.
            ..#...
            .....#
        )"},
        {0, 0, 1, 1, R"(
            #.....
            ...#..
            ......
            ......
        )"},
    };
    for (const auto& k : cases) {
        Canvas c(6, 4);
        for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {1, 1}, {4, 2}})
            c.bmp.SetPixel(x, y, RGB(0, 0, 0));
        ASSERT_TRUE(PictureIs(c.bmp, 0, 0, start));
        EXPECT_TRUE(c.dc.BitBlt(k.x, k.y, 5, 3, &c.dc, k.xSrc, k.ySrc, SRCCOPY));
        EXPECT_TRUE(PictureIs(c.bmp, 0, 0, k.picture)) << "to " << k.x << "," << k.y;
    }
}

// Destination pixels whose source pixel does not exist keep what they had.
TEST(Blit, StretchFromPartlyOutsideTheSourceWritesOnlyWhereThereIsSource) {
    Canvas src(2, 1), dst(8, 2);  // a white source onto a black destination
    CBrush black(RGB(0, 0, 0));
    CRect all(0, 0, 8, 2);
    dst.dc.FillRect(&all, &black);
    EXPECT_TRUE(dst.dc.StretchBlt(0, 0, 8, 2, &src.dc, -1, 0, 4, 2, SRCCOPY));
    EXPECT_TRUE(PictureIs(dst.bmp, 0, 0, R"(
        ##....##
        ########
    )")) << "source columns -1 and 2 and source row 1 do not exist";
}

// A context confined to part of its target, as a paint context is.
class ConfinedDC : public CDC {
public:
    ConfinedDC(CBitmap* target, const CRect& clip) { AttachSurface(target, clip); }
    ~ConfinedDC() override { DetachSurface(); }
};

TEST(Clip, NoKindOfWriteLeavesTheClipBox) {
    Canvas c(12, 8), src(12, 8);
    CBrush black(RGB(0, 0, 0));
    CRect all(0, 0, 12, 8);
    src.dc.FillRect(&all, &black);
    ConfinedDC dc(&c.bmp, CRect(3, 2, 9, 6));
    EXPECT_EQ(dc.GetClipBox(), CRect(3, 2, 9, 6));
    const std::function<void()> writes[] = {
        [&] { dc.FillRect(&all, &black); },
        [&] { dc.MoveTo(-5, 4), dc.LineTo(20, 4); },
        [&] { dc.MoveTo(0, 0), dc.LineTo(12, 8); },
        [&] {
            CRect r(-2, 0, 40, 40);
            dc.DrawText("########", -1, &r, DT_LEFT);
        },
        [&] { dc.BitBlt(0, 0, 12, 8, &src.dc, 0, 0, SRCCOPY); },
        [&] { dc.StretchBlt(-4, -4, 24, 16, &src.dc, 0, 0, 12, 8, SRCCOPY); },
    };
    for (size_t i = 0; i < std::size(writes); ++i) {
        CRect everything(0, 0, 12, 8);
        CBrush white(RGB(255, 255, 255));
        c.dc.FillRect(&everything, &white);
        writes[i]();
        bool drew = false;
        for (auto [x, y] : InkPixels(c.bmp)) {
            EXPECT_TRUE(x >= 3 && x < 9 && y >= 2 && y < 6)
                << "write " << i << " at " << x << "," << y;
            drew = true;
        }
        EXPECT_TRUE(drew) << "write " << i << " drew nothing inside";
    }
}

}  // namespace
