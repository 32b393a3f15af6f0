// The dialog's geometry rules: dialog units to pixels, and the centring on the work area.
#pragma once

#include "platform/gdi/types.h"

// The dialog font's average character cell: 8-point MS Sans Serif at 96 dots per inch. The
// layer measures every template's font as this one, so templates give the same pixels
// wherever the program runs.
constexpr int kDialogBaseUnitX = 6;
constexpr int kDialogBaseUnitY = 13;

// x pixels = units * 6 / 4, y pixels = units * 13 / 8, rounded to the nearest pixel (halves
// away from zero): 383 x 209 units give 575 x 340 pixels.
CSize DialogUnitsToPixels(CSize units);

// The top-left corner that centres a width x height rectangle on the work area:
// left = (work.left + work.right) / 2 - width / 2, top likewise, each division truncating;
// then a rectangle sticking out past the left (top) edge is moved onto it, and otherwise one
// sticking out past the right (bottom) edge is moved back so that it ends there, even when
// that puts its start before the left (top) edge: (-575, 0, -1, 738) and 575 give x = -576.
CPoint CentreInWorkArea(const CRect& work, int width, int height);

namespace native {
class Backend;
}
// The back end's work area, in the layer's terms.
CRect WorkAreaOf(native::Backend* backend);
