/*
 * Expands the band table into rectangles and derives two things from them: the region data for the
 * window and the pixel mask that the painted picture is checked against. Because both start from
 * OutlineRects(), a change to the table reaches them together.
 */
#include "res/skingen/outline.h"

#include <algorithm>

namespace skingen {
namespace {

struct Span {
    int left, right;
};

// A band holds at most six spans; unused ones stay {0, 0}.
struct Band {
    // The rows run from top up to but not including bottom, and all the spans share them.
    int top, bottom;
    Span spans[6];
};

const Band kBands[] = {
#include "res/skingen/outline_bands.inc"
};

void PutLe32(std::vector<uint8_t>* out, int64_t v) {
    for (int i = 0; i < 4; ++i)
        out->push_back(uint8_t((uint64_t(v) >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<Rect> OutlineRects() {
    std::vector<Rect> rects;
    for (const Band& band : kBands)
        for (const Span& s : band.spans)
            if (s.right > s.left) rects.push_back({s.left, band.top, s.right, band.bottom});
    return rects;
}

std::vector<uint8_t> OutlineRegionData() {
    std::vector<Rect> rects = OutlineRects();
    // Starting from a real rectangle keeps 0 from becoming a false minimum; the table must
    // therefore yield at least one.
    Rect box = rects.front();
    for (const Rect& r : rects) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    const int64_t kHeaderSize = 32, kRectangles = 1;
    std::vector<uint8_t> out;
    PutLe32(&out, kHeaderSize);
    PutLe32(&out, kRectangles);
    PutLe32(&out, int64_t(rects.size()));
    // The list size leaves out the header: three rectangles give 48, in 80 bytes overall.
    PutLe32(&out, int64_t(rects.size()) * 16);
    for (int v : {box.left, box.top, box.right, box.bottom})
        PutLe32(&out, v);
    for (const Rect& r : rects)
        for (int v : {r.left, r.top, r.right, r.bottom})
            PutLe32(&out, v);
    return out;
}

// Set ignores points outside the mask, so a smaller mask simply crops the outline.
Mask OutlineMask(int width, int height) {
    Mask mask(width, height);
    for (const Rect& r : OutlineRects())
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                mask.Set(x, y, true);
    return mask;
}

}  // namespace skingen
