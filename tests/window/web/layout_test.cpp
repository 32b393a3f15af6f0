#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "platform/window/web/web_layout.h"

namespace {

using native::Point;
using native::Rect;
using web::View;

// The device's outline box in its 575 x 340 window, and the views of the page's sizes in
// device pixels, with the margin and the text's reach a page of those sizes measures.
constexpr Rect kOutline{11, 10, 199, 261};
const View kDesktop{1280, 800, 12, 28, 65};
const View kPhone{1170, 2532, 36, 90, 190};
const View kPhoneLandscape{2532, 1170, 36, 90, 120};

bool SameView(const View& a, const View& b) {
    return a.width == b.width && a.height == b.height;
}

// The box's middle, twice, in stage pixels.
Point Middle2(Point at, Rect box, int s) {
    return {2 * at.x + (box.left + box.right) * s, 2 * at.y + (box.top + box.bottom) * s};
}

TEST(WebLayout, TheScaleIsTheLargestThatFitsAndNeverLessThanOne) {
    struct Case {
        Rect box;
        View view;
        int scale;
    } cases[] = {
        {kOutline, kDesktop, 2},         // (800 - 2 * (12 + 65)) / 251
        {kOutline, kPhone, 5},           // (1170 - 72) / 188 across
        {kOutline, kPhoneLandscape, 3},  // (1170 - 2 * 156) / 251
        {{0, 0, 408, 256}, kPhone, 2},   // the enlarged view across a phone
        {kOutline, {100, 80, 12, 20, 20}, 1},
        {kOutline, {0, 0, 0, 0, 0}, 1},
        {{5, 5, 5, 5}, kDesktop, 646},  // an empty box counts as one pixel
    };
    for (const Case& c : cases)
        EXPECT_EQ(web::FitScale(c.box, c.view), c.scale);
}

TEST(WebLayout, CentredBoxesHaveTheirMiddleInTheViewsMiddle) {
    for (const View& view : {kDesktop, kPhone, kPhoneLandscape, View{641, 481, 0, 0, 0}}) {
        for (int s : {1, 2, 3, 5}) {
            const Point at = web::CentreBox(kOutline, s, view);
            const Point middle = Middle2(at, kOutline, s);
            EXPECT_LE(std::abs(middle.x - view.width), 1) << view.width << " at " << s;
            EXPECT_LE(std::abs(middle.y - view.height), 1) << view.height << " at " << s;
        }
    }
}

TEST(WebLayout, KeptInViewMovesAsLittleAsItMust) {
    struct Case {
        Point at, kept;
    } cases[] = {
        {{100, 100}, {100, 100}},   // in view: stays
        {{-30, 100}, {-22, 100}},   // out on the left: its left edge (11 * 2) at 0
        {{1000, 100}, {882, 100}},  // out on the right: 882 + 199 * 2 = 1280
        {{100, -50}, {100, -20}},   // out at the top
        {{100, 500}, {100, 278}},   // out at the bottom: 278 + 261 * 2 = 800
    };
    for (const Case& c : cases) {
        const Point kept = web::KeepInView(c.at, kOutline, 2, kDesktop);
        EXPECT_EQ(kept.x, c.kept.x) << c.at.x << "," << c.at.y;
        EXPECT_EQ(kept.y, c.kept.y) << c.at.x << "," << c.at.y;
    }
    // Larger than the view: its top-left corner is in it.
    const Point big = web::KeepInView({-500, 400}, kOutline, 5, kDesktop);
    EXPECT_EQ(big.x, -55);
    EXPECT_EQ(big.y, -50);
}

TEST(WebLayout, ADragLeavesTheBoxsMiddleInView) {
    for (Point far : {Point{-5000, 0}, Point{5000, 0}, Point{0, -5000}, Point{0, 5000}}) {
        const Point at = web::KeepGrabbable(far, kOutline, 2, kDesktop);
        const Point middle = Middle2(at, kOutline, 2);
        EXPECT_GE(middle.x, 0);
        EXPECT_LE(middle.x, 2 * (kDesktop.width - 1));
        EXPECT_GE(middle.y, 0);
        EXPECT_LE(middle.y, 2 * (kDesktop.height - 1));
    }
    const Point near{100, 100};  // well in view: the drag goes where the pointer took it
    EXPECT_EQ(web::KeepGrabbable(near, kOutline, 2, kDesktop).x, 100);
}

TEST(WebLayout, AResizeKeepsTheBoxsPlaceInTheViewAndTheBoxInIt) {
    // A centred device is centred exactly after a rotation, both ways.
    for (const auto& [before, after] :
         {std::pair{kPhone, kPhoneLandscape}, std::pair{kPhoneLandscape, kPhone}}) {
        const int s0 = web::FitScale(kOutline, before), s1 = web::FitScale(kOutline, after);
        const Point at = web::FollowResize(web::CentreBox(kOutline, s0, before), kOutline, s0,
                                           before, s1, after);
        const Point centred = web::CentreBox(kOutline, s1, after);
        EXPECT_EQ(at.x, centred.x);
        EXPECT_EQ(at.y, centred.y);
        EXPECT_FALSE(SameView(before, after));
    }
    // A device a quarter of the way across stays a quarter of the way across, and in view.
    const View wide{2000, 800, 0, 0, 0};
    const Point quarter{320 - 105 * 2, 100};  // its middle at x 320 of 1280
    const Point at = web::FollowResize(quarter, kOutline, 2, kDesktop, 2, wide);
    EXPECT_EQ(Middle2(at, kOutline, 2).x, 2 * 500);
    const Point small = web::FollowResize({880, 270}, kOutline, 2, kDesktop, 1, {640, 480});
    EXPECT_GE(small.x + kOutline.left, 0);
    EXPECT_LE(small.x + kOutline.right, 640);
    EXPECT_LE(small.y + kOutline.bottom, 480);
}

TEST(WebLayout, SubpixelsRoundAndFloorBothWays) {
    struct Case {
        int value, rounded, floored;
    } cases[] = {{0, 0, 0},   {127, 0, 0},    {128, 1, 0},    {255, 1, 0},    {256, 1, 1},
                 {-1, 0, -1}, {-128, -1, -1}, {-129, -1, -1}, {-256, -1, -1}, {-257, -1, -2}};
    for (const Case& c : cases) {
        EXPECT_EQ(web::RoundSubpixels(c.value), c.rounded) << c.value;
        EXPECT_EQ(web::FloorDiv(c.value, 256), c.floored) << c.value;
    }
}

}  // namespace
