#include "platform/window/dialog_geometry.h"

#include <cstdint>

#include "platform/window/native.h"

namespace {

int MulDivRound(int value, int num, int den) {
    const int64_t product = int64_t{value} * num;
    const int64_t half = den / 2;
    return static_cast<int>(product >= 0 ? (product + half) / den : (product - half) / den);
}

// The left (top) edge first, and only otherwise the right (bottom) one: a window wider than
// a work area that its centred place does not stick out of on the left ends at the right edge
// and so starts left of the work area.
int CentreOn(int low, int high, int length) {
    const int64_t start = (int64_t{low} + high) / 2 - length / 2;
    if (start < low) return low;
    if (start + length > high) return static_cast<int>(int64_t{high} - length);
    return static_cast<int>(start);
}

}  // namespace

CSize DialogUnitsToPixels(CSize units) {
    return CSize(MulDivRound(units.cx, kDialogBaseUnitX, 4),
                 MulDivRound(units.cy, kDialogBaseUnitY, 8));
}

CPoint CentreInWorkArea(const CRect& work, int width, int height) {
    return CPoint(CentreOn(work.left, work.right, width), CentreOn(work.top, work.bottom, height));
}

CRect WorkAreaOf(native::Backend* backend) {
    const native::Rect r = backend->WorkArea();
    return CRect(r.left, r.top, r.right, r.bottom);
}
