// Painting and shape: invalidation gives one OnPaint when the queue is empty, the paint
// context draws into the window surface clipped to what was invalid, and the window's region
// is taken over and decides what the screen shows.
#include <gtest/gtest.h>

#include "tests/support/picture.h"
#include "tests/window/probe.h"

namespace {

using Paint = WindowTest;

void FillAll(CPaintDC& dc, COLORREF color) {
    CBrush brush(color);
    CRect all(0, 0, 10000, 10000);
    dc.FillRect(&all, &brush);
}

TEST_F(Paint, OneOnPaintPerEmptyQueueHoweverOftenTheWindowWasInvalidated) {
    std::vector<int> paintsAfterPump;
    Run([&](HeadlessWindow& w) {
        EXPECT_TRUE(w.PumpPaint()) << "a window just shown is painted";
        paintsAfterPump.push_back(dlg.paints);
        EXPECT_FALSE(w.PumpPaint());
        paintsAfterPump.push_back(dlg.paints);
        for (int i = 0; i < 5; ++i)
            dlg.Invalidate();
        w.Expose();
        EXPECT_TRUE(w.PumpPaint());
        EXPECT_FALSE(w.PumpPaint());
        paintsAfterPump.push_back(dlg.paints);
    });
    EXPECT_EQ(paintsAfterPump, (std::vector<int>{1, 1, 2}));
}

TEST_F(Paint, PaintContextDrawsIntoTheSurfaceAndPresentsIt) {
    SetTemplate(DialogTemplate(8, 8));  // 12 x 13 pixels
    dlg.onPaint = [](CPaintDC& dc) {
        FillAll(dc, RGB(255, 255, 255));
        CBrush black(RGB(0, 0, 0));
        CRect r(2, 1, 10, 3);
        dc.FillRect(&r, &black);
    };
    int presents = 0;
    CBitmap shot;
    Run([&](HeadlessWindow& w) {
        w.PumpPaint();
        presents = w.Presents();
        w.ShapedSurface(&shot, RGB(0, 0, 0));  // no region: the surface as it is
    });
    EXPECT_EQ(presents, 1);
    EXPECT_TRUE(PictureIs(shot, 0, 0, R"(
        ............
        ..########..
        ..########..
        ............
    )"));
}

TEST_F(Paint, SetWindowRgnTakesTheRegionOverAndShapesWhatTheScreenShows) {
    SetTemplate(DialogTemplate(8, 4));  // 12 x 7 pixels
    dlg.onPaint = [](CPaintDC& dc) { FillAll(dc, RGB(0, 0, 0)); };
    CRgn given;
    given.CreateFromRects({CRect(1, 1, 5, 3), CRect(3, 3, 11, 5)});
    CRgn expected;
    expected.CreateFromRects(given.Rects());
    bool givenEmptied = false, redrawn = false, sameShape = false;
    CBitmap shot;
    Run([&](HeadlessWindow& w) {
        w.PumpPaint();
        dlg.SetWindowRgn(&given, TRUE);
        givenEmptied = given.IsNull();
        sameShape = w.Region() && w.Region()->EqualRgn(&expected);
        redrawn = w.PumpPaint();
        w.ShapedSurface(&shot, RGB(255, 255, 255));
    });
    EXPECT_TRUE(givenEmptied);
    EXPECT_TRUE(sameShape);
    EXPECT_TRUE(redrawn);
    EXPECT_TRUE(PictureIs(shot, 0, 0, R"(
        ............
        .####.......
        .####.......
        ...########.
        ...########.
        ............
        ............
    )"));
}

TEST_F(Paint, ANullOrEmptyRegionClearsTheShape) {
    int shapeChanges = 0;
    bool clearedByNull = false, clearedByEmpty = false, invalid = true;
    Run([&](HeadlessWindow& w) {
        w.PumpPaint();
        CRgn r;
        r.CreateRectRgn(0, 0, 10, 10);
        dlg.SetWindowRgn(&r, FALSE);
        invalid = w.PumpPaint();  // paints only an invalid window
        dlg.SetWindowRgn(nullptr, FALSE);
        clearedByNull = w.Region() == nullptr && w.InShape(CPoint(500, 300));
        r.CreateRectRgn(0, 0, 10, 10);
        dlg.SetWindowRgn(&r, FALSE);
        CRgn none;  // never created: a region that failed to be made
        dlg.SetWindowRgn(&none, FALSE);
        clearedByEmpty = w.Region() == nullptr;
        shapeChanges = w.ShapeChanges();
    });
    EXPECT_FALSE(invalid) << "no redraw asked";
    EXPECT_TRUE(clearedByNull);
    EXPECT_TRUE(clearedByEmpty);
    EXPECT_EQ(shapeChanges, 4);
}

TEST_F(Paint, ThePaintContextIsClippedToTheInvalidPart) {
    SetTemplate(DialogTemplate(8, 4));
    bool first = true;
    dlg.onPaint = [&](CPaintDC& dc) {
        FillAll(dc, first ? RGB(255, 255, 255) : RGB(0, 0, 0));
        first = false;
    };
    CBitmap shot;
    Run([&](HeadlessWindow& w) {
        w.PumpPaint();
        w.Invalidate(CRect(2, 1, 4, 3));
        w.Invalidate(CRect(6, 2, 7, 4));  // the two together's bounding box is painted
        w.PumpPaint();
        w.ShapedSurface(&shot, RGB(0, 0, 0));
    });
    EXPECT_TRUE(PictureIs(shot, 0, 0, R"(
        ............
        ..#####.....
        ..#####.....
        ..#####.....
        ............
    )"));
}

TEST_F(Paint, NothingIsDrawnOutsideTheRegionsBoundingBox) {
    SetTemplate(DialogTemplate(8, 4));  // 12 x 7 pixels
    dlg.onPaint = [](CPaintDC& dc) { FillAll(dc, RGB(255, 255, 255)); };
    Run([&](HeadlessWindow& w) {
        w.PumpPaint();
        CRgn shape;
        shape.CreateFromRects({CRect(3, 1, 6, 3), CRect(5, 3, 9, 5)});
        dlg.SetWindowRgn(&shape, TRUE);
        // Black all over, but the window's region clips the paint.
        dlg.onPaint = [](CPaintDC& dc) { FillAll(dc, RGB(0, 0, 0)); };
        w.PumpPaint();
        // The surface as it is, outside the shape too, which the screen never shows.
        EXPECT_TRUE(PictureIs(w.Surface(), 0, 0, R"(
            ............
            ...######...
            ...######...
            ...######...
            ...######...
            ............
            ............
        )"));
    });
}

}  // namespace
