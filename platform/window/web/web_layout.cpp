/*
 * Integer arithmetic that turns a window's box, a scale and a view into the place of the window's
 * corner, each axis worked out by itself. The box may start away from that corner, so its edges
 * are the corner plus an offset times the scale. Products with the scale are taken in 64 bits and
 * narrowed at the end.
 */
#include "platform/window/web/web_layout.h"

#include <algorithm>
#include <cstdint>

namespace web {

namespace {

// One axis: where a span [low, high) of the box, scaled, starts so that it lies in [0, size).
int Clamp(int at, int low, int high, int s, int size) {
    int64_t corner = at;
    const int64_t end = corner + int64_t{high} * s;
    // The far edge is dealt with first and the near edge last, so the near edge wins when the box
    // is too big: box 0 to 60 at scale 2, size 100, at 10 gives -20, then 0.
    if (end > size) corner -= end - size;
    if (corner + int64_t{low} * s < 0) corner = -int64_t{low} * s;
    return static_cast<int>(corner);
}

int ClampMiddle(int at, int low, int high, int s, int size) {
    const int64_t middle = int64_t{at} + (int64_t{low} + high) * s / 2;
    if (middle < 0) return static_cast<int>(at - middle);
    if (middle > size - 1) return static_cast<int>(at - (middle - (size - 1)));
    return at;
}

}  // namespace

int FloorDiv(int value, int divisor) {
    const int q = value / divisor;
    // Division truncates toward zero, so an inexact quotient of mixed signs is one too high: -1 /
    // 256 gives 0 and becomes -1.
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? q - 1 : q;
}

int RoundSubpixels(int subpixels) {
    return subpixels >= 0 ? (subpixels + 128) / 256 : -((-subpixels + 128) / 256);
}

int FitScale(native::Rect box, const View& view) {
    const int w = std::max(box.right - box.left, 1), h = std::max(box.bottom - box.top, 1);
    // Centred, the box's half height must clear the larger of the two texts.
    const int freeWidth = view.width - 2 * view.margin;
    const int freeHeight = view.height - 2 * (view.margin + std::max(view.top, view.bottom));
    return std::max(1, std::min(freeWidth / w, freeHeight / h));
}

native::Point CentreBox(native::Rect box, int s, const View& view) {
    const int64_t w = int64_t{box.right - box.left} * s, h = int64_t{box.bottom - box.top} * s;
    // The box's own offset is taken off, as the result is the window's corner: width 800, box 10
    // to 110 at scale 2 gives 300 - 20 = 280.
    return {static_cast<int>((view.width - w) / 2 - int64_t{box.left} * s),
            static_cast<int>((view.height - h) / 2 - int64_t{box.top} * s)};
}

native::Point KeepInView(native::Point at, native::Rect box, int s, const View& view) {
    return {Clamp(at.x, box.left, box.right, s, view.width),
            Clamp(at.y, box.top, box.bottom, s, view.height)};
}

native::Point KeepGrabbable(native::Point at, native::Rect box, int s, const View& view) {
    return {ClampMiddle(at.x, box.left, box.right, s, std::max(view.width, 1)),
            ClampMiddle(at.y, box.top, box.bottom, s, std::max(view.height, 1))};
}

native::Point FollowResize(native::Point at, native::Rect box, int oldScale, const View& before,
                           int newScale, const View& after) {
    // The box's middle, as a fraction of the old view, is put at the same fraction of the new;
    // a box in the middle stays there exactly.
    auto follow = [](int at, int centred0, int centred1, int low, int high, int s0, int size0,
                     int s1, int size1) {
        // Centring rounds to whole pixels, so a pixel either side still counts as centred.
        if (at >= centred0 - 1 && at <= centred0 + 1) return centred1;
        const int64_t middle0 = int64_t{at} * 2 + (int64_t{low} + high) * s0;  // twice
        // At 100, box 0 to 100, scale 2 to 1, width 800 to 400: 400 becomes 200, and (200 - 100) /
        // 2 = 50, the middle still a quarter across. An old view of no size has no fractions, so
        // the new view's middle is taken.
        const int64_t middle1 = size0 > 0 ? middle0 * size1 / size0 : size1;
        return static_cast<int>((middle1 - (int64_t{low} + high) * s1) / 2);
    };
    const native::Point was = CentreBox(box, oldScale, before),
                        now = CentreBox(box, newScale, after);
    const native::Point moved{follow(at.x, was.x, now.x, box.left, box.right, oldScale,
                                     before.width, newScale, after.width),
                              follow(at.y, was.y, now.y, box.top, box.bottom, oldScale,
                                     before.height, newScale, after.height)};
    return KeepInView(moved, box, newScale, after);
}

}  // namespace web
