// Copies between contexts, unscaled and stretched, and the clip box that every write keeps to.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <iterator>
#include <utility>

#include "platform/gdi/dc.h"
#include "tests/gdi/canvas.h"
#include "tests/support/picture.h"

namespace {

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
    CRect Changed() const { return ChangedBox(); }
};

// A window's background blitted onto its surface in every paint, with the surface drawn over
// between two paints in each way there is: the second paint must leave the picture whole
// again, and count as changed just what it had to change.
TEST(SurfaceBlit, ARepaintMendsWhatWasDrawnOverSinceAndCountsOnlyThat) {
    CBrush black(RGB(0, 0, 0));
    const struct {
        const char* what;
        std::function<void(Canvas& surface, Canvas& background)> drawOver;
        CRect changed;
    } cases[] = {
        {"nothing", [](Canvas&, Canvas&) {}, CRect()},
        {"a context's fill",
         [&](Canvas& surface, Canvas&) {
             CRect r(3, 0, 5, 2);
             surface.dc.FillRect(&r, &black);
         },
         CRect(3, 0, 5, 2)},
        {"a pixel written straight into the bitmap",
         [](Canvas& surface, Canvas&) { surface.bmp.Row(2)[5] = 0; }, CRect(5, 2, 6, 3)},
        {"a pixel of the background",
         [](Canvas&, Canvas& background) { background.bmp.SetPixel(5, 0, RGB(0, 0, 0)); },
         CRect(5, 0, 6, 1)},
    };
    for (const auto& c : cases) {
        Canvas background(6, 4), surface(6, 4);
        for (int i = 0; i < 4; ++i)
            background.bmp.SetPixel(i, i, RGB(0, 0, 0));
        auto paint = [&] {
            ConfinedDC dc(&surface.bmp, CRect(0, 0, 6, 4));
            dc.BitBlt(0, 0, 6, 4, &background.dc, 0, 0, SRCCOPY);
            return dc.Changed();
        };
        EXPECT_EQ(paint(), CRect(0, 0, 4, 4)) << c.what << ": the diagonal on white";
        c.drawOver(surface, background);
        EXPECT_EQ(paint(), c.changed) << c.what;
        EXPECT_TRUE(PictureIs(surface.bmp, 0, 0, PictureOf(background.bmp, 0, 0, 6, 4))) << c.what;
    }
}

// The device's paint: its background whole, then a smaller picture over part of it (the LCD).
// Whatever changes between paints, each paint leaves both as they are, and counts as changed
// no more than it changed, which is the picture's place while only the picture changes.
TEST(SurfaceBlit, ABackgroundUnderASmallerPictureStaysWholeWhileEitherChanges) {
    Canvas background(6, 4), picture(2, 2), surface(6, 4);
    for (int i = 0; i < 4; ++i)
        background.bmp.SetPixel(i, i, RGB(0, 0, 0));
    auto paint = [&] {
        ConfinedDC dc(&surface.bmp, CRect(0, 0, 6, 4));
        dc.BitBlt(0, 0, 6, 4, &background.dc, 0, 0, SRCCOPY);
        dc.BitBlt(3, 1, 2, 2, &picture.dc, 0, 0, SRCCOPY);
        return dc.Changed();
    };
    paint();
    EXPECT_EQ(paint(), CRect()) << "nothing changed";
    picture.bmp.SetPixel(1, 1, RGB(0, 0, 0));
    EXPECT_EQ(paint(), CRect(4, 2, 5, 3));
    background.bmp.SetPixel(5, 0, RGB(0, 0, 0));
    background.bmp.SetPixel(3, 1, RGB(0, 0, 0));  // under the picture: never seen
    // The background's pixel under the picture is written, and written over again.
    EXPECT_EQ(paint(), CRect(3, 0, 6, 3)) << "the background's pixels and the picture's";
    EXPECT_TRUE(PictureIs(surface.bmp, 0, 0, R"(
        #....#
        .#....
        ..#.#.
        ...#..
    )"));
}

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
