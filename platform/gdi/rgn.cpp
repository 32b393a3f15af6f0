/*
 * Reduces rectangles, given directly or read from region data, to one sorted list of disjoint
 * rectangles. The Create methods all end in CreateFromRects, which stores what Canonical returns,
 * and the queries rely on that form: EqualRgn compares lists, Area adds up rectangles without
 * counting a pixel twice, and GetRgnBox takes its top from the first one. A region that was
 * created but covers nothing is distinct from one that was never created.
 */
#include "platform/gdi/rgn.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/gdi/le.h"
#include "platform/gdi/rounding.h"

namespace {

struct Band {
    int top, bottom;
    std::vector<std::pair<int, int>> spans;  // [left, right), sorted, apart
};

// The spans of all rectangles that cover the whole band [top, bottom), merged where they
// overlap or touch.
std::vector<std::pair<int, int>> SpansOf(const std::vector<CRect>& rects, int top, int bottom) {
    std::vector<std::pair<int, int>> spans;
    // Canonical passes neighbouring edges, so a rectangle either covers the whole band or misses
    // it; none covers it in part.
    for (const CRect& r : rects)
        if (r.top <= top && r.bottom >= bottom) spans.emplace_back(r.left, r.right);
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& s : spans) {
        // Sorted by left edge, a span can only join the last merged one: [0,5) and [5,8) give
        // [0,8). The max keeps a wide span from shrinking when a nested one follows, as with
        // [0,10) and [2,4).
        if (!merged.empty() && s.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, s.second);
        else
            merged.push_back(s);
    }
    return merged;
}

// The canonical banded form of a union of rectangles.
std::vector<CRect> Canonical(std::vector<CRect> rects) {
    // A rectangle with height but no width would otherwise leave a zero-width span in the result.
    rects.erase(
        std::remove_if(rects.begin(), rects.end(), [](const CRect& r) { return r.IsRectEmpty(); }),
        rects.end());
    // Cutting at each distinct top and bottom makes the bands: (0,0,4,2) and (2,1,6,3) cut at 0,
    // 1, 2, 3 and give the spans [0,4), [0,6) and [2,6).
    std::vector<int> edges;
    for (const CRect& r : rects) {
        edges.push_back(r.top);
        edges.push_back(r.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<Band> bands;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        auto spans = SpansOf(rects, edges[i], edges[i + 1]);
        if (spans.empty()) continue;
        // The bottom must meet this edge too, or equal spans on both sides of a vertical gap would
        // be joined across it.
        if (!bands.empty() && bands.back().bottom == edges[i] && bands.back().spans == spans)
            bands.back().bottom = edges[i + 1];
        else
            bands.push_back({edges[i], edges[i + 1], std::move(spans)});
    }
    std::vector<CRect> out;
    for (const Band& b : bands)
        for (const auto& s : b.spans)
            out.emplace_back(s.first, b.top, s.second, b.bottom);
    return out;
}

int Transformed(int v, float scale, float offset) {
    // Computed in double, since a float cannot hold every int beyond 2^24. The clamp comes before
    // the cast because converting an out-of-range double to int is undefined.
    double t = RoundToIntegral(v * double{scale} + offset);
    return static_cast<int>(std::clamp(t, double{INT32_MIN}, double{INT32_MAX}));
}

}  // namespace

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    return CreateFromRects({CRect(std::min(left, right), std::min(top, bottom),
                                  std::max(left, right), std::max(top, bottom))});
}

BOOL CRgn::CreateFromRects(const std::vector<CRect>& rects) {
    m_rects = Canonical(rects);
    m_created = true;
    return TRUE;
}

BOOL CRgn::CreateFromData(const XFORM* xform, int nBytes, const void* data) {
    // Dropping the old region first means that each FALSE below leaves the region null.
    DeleteObject();
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (!p || nBytes < 32) return FALSE;
    uint32_t headerSize = ReadLE32(p), type = ReadLE32(p + 4), count = ReadLE32(p + 8);
    if (headerSize != 32 || type != RDH_RECTANGLES) return FALSE;
    // Dividing the bytes avoids the 32-bit wrap that count * 16 could have. With 70 bytes, 38 / 16
    // allows two rectangles.
    if (count > static_cast<uint32_t>(nBytes - 32) / 16) return FALSE;
    XFORM identity{1, 0, 0, 1, 0, 0};
    const XFORM& t = xform ? *xform : identity;
    if (t.eM12 != 0 || t.eM21 != 0 || t.eM11 == 0 || t.eM22 == 0) return FALSE;
    std::vector<CRect> rects;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* r = p + 32 + 16 * i;
        int v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = static_cast<int32_t>(ReadLE32(r + 4 * k));
        int l = Transformed(v[0], t.eM11, t.eDx), r2 = Transformed(v[2], t.eM11, t.eDx);
        int tp = Transformed(v[1], t.eM22, t.eDy), b = Transformed(v[3], t.eM22, t.eDy);
        // A negative scale swaps the edges: left 2 and right 5 scaled by -1 become -2 and -5, put
        // back in order as [-5,-2).
        rects.emplace_back(std::min(l, r2), std::min(tp, b), std::max(l, r2), std::max(tp, b));
    }
    return CreateFromRects(rects);
}

BOOL CRgn::DeleteObject() {
    if (!m_created) return FALSE;
    m_rects.clear();
    m_created = false;
    return TRUE;
}

BOOL CRgn::PtInRegion(int x, int y) const {
    return std::any_of(m_rects.begin(), m_rects.end(),
                       [&](const CRect& r) { return r.PtInRect(CPoint(x, y)); });
}

BOOL CRgn::EqualRgn(const CRgn* other) const {
    return other && m_created == other->m_created && m_rects == other->m_rects;
}

int64_t CRgn::Area() const {
    // One rectangle spanning the int range already holds more pixels than an int64 can count,
    // though its width times its height, each below 2^32, fits 64 unsigned bits.
    constexpr uint64_t kMax = INT64_MAX;
    uint64_t area = 0;
    for (const CRect& r : m_rects) {
        const uint64_t pixels =
            static_cast<uint64_t>(r.Width()) * static_cast<uint64_t>(r.Height());
        // Comparing with the room left, before adding, keeps the sum from passing INT64_MAX; the
        // result saturates there.
        if (pixels > kMax - area) return INT64_MAX;
        area += pixels;
    }
    return static_cast<int64_t>(area);
}

CRect CRgn::GetRgnBox() const {
    if (m_rects.empty()) return CRect();
    // The top needs no update in the loop, as the bands run from top to bottom.
    CRect box = m_rects.front();
    for (const CRect& r : m_rects) {
        box.left = std::min(box.left, r.left);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}
