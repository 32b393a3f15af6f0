// Where the web back end shows its windows on the page, as plain arithmetic (no DOM): the
// page's stage is in the screen's own pixels (device pixels), and each window's pixel is an
// S x S block of them, S the page's scale. A window is known here by the bounding box of its
// shape, in its own pixels.
//
//   View view{width, height, margin, top, bottom};       // the stage and what it keeps free
//   int s = FitScale(box, view);                          // the largest S >= 1 that fits
//   Point at = CentreBox(box, s, view);                   // the box in the view's middle
//   at = KeepInView(at, box, s, view);                    // after a resize or a new shape
//   at = KeepGrabbable(at, box, s, view);                 // after a drag
#pragma once

#include "platform/window/native.h"

namespace web {

struct View {
    int width = 0, height = 0;  // the stage
    int margin = 0;             // kept free on every side when the scale is chosen
    int top = 0, bottom = 0;    // the page's text above and below the device
};

// The largest integer scale at which the box, centred, leaves the margin and the text free;
// at least 1, however small the view.
int FitScale(native::Rect box, const View& view);
// The window's top-left corner (stage pixels) that centres the box at scale s in the view.
native::Point CentreBox(native::Rect box, int s, const View& view);
// The corner moved as little as needed for the whole box to be in view; a box larger than
// the view keeps its top-left corner in it.
native::Point KeepInView(native::Point at, native::Rect box, int s, const View& view);
// The corner moved as little as needed for the box's middle to stay in view, so that at
// least half of the box is there to be taken hold of again.
native::Point KeepGrabbable(native::Point at, native::Rect box, int s, const View& view);
// The corner that keeps the point of the box at fraction (fx, fy) of the old view at the same
// fraction of the new one, the box then kept in view: a resize or a rotation.
native::Point FollowResize(native::Point at, native::Rect box, int oldScale, const View& before,
                           int newScale, const View& after);

// Rounds a length in 1/256 pixels to whole pixels, halves away from zero; FloorDiv for the
// pixel a point lies in.
int RoundSubpixels(int subpixels);
int FloorDiv(int value, int divisor);

}  // namespace web
