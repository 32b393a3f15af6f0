// The window's shape as the rows' spans, from which each frame's alpha is made: a few bytes a
// row where a mask of the window's pixels would be a fifth of a frame.
#include <algorithm>

#include "platform/window/wayland/wl_internal.h"

namespace wl {

// Row y owns m_spans from m_first[y] up to m_first[y + 1], sorted and disjoint, which Row relies
// on. Null rects mean the whole window; a non-null list with a count of 0 leaves no pixel inside.
void Spans::Set(const native::Rect* rects, size_t count, int width, int height) {
    m_width = width;
    m_whole = rects == nullptr;
    // Sized for a whole shape too, as Mask takes the height from its length.
    m_first.assign(static_cast<size_t>(height) + 1, 0);
    m_spans.clear();
    if (m_whole) return;
    std::vector<Span> row;
    for (int y = 0; y < height; ++y) {
        row.clear();
        for (size_t i = 0; i < count; ++i) {
            const native::Rect& r = rects[i];
            const int x0 = std::max(r.left, 0), x1 = std::min(r.right, width);
            if (y >= r.top && y < r.bottom && x0 < x1) row.push_back({x0, x1});
        }
        std::sort(row.begin(), row.end(), [](Span a, Span b) { return a.x0 < b.x0; });
        for (const Span& s : row) {
            // The size test keeps a row from merging into the row above. Touching spans merge too:
            // {0, 5} and {5, 9} become {0, 9}.
            if (m_spans.size() > m_first[y] && m_spans.back().x1 >= s.x0)
                m_spans.back().x1 = std::max(m_spans.back().x1, s.x1);
            else
                m_spans.push_back(s);
        }
        m_first[y + 1] = static_cast<uint32_t>(m_spans.size());
    }
}

// Draw passes one row as both in and out for a lent buffer, so each pixel is written only at its
// own index. With spans {2, 5} and {8, 10}, x0 = 4 and x1 = 9, pixels 4 and 8 turn opaque and 5 to
// 7 become 0.
void Spans::Row(int y, int x0, int x1, const uint32_t* in, uint32_t* out) const {
    const auto opaque = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            out[x] = in[x] | 0xff000000u;
    };
    if (m_whole) return opaque(x0, x1);
    int x = x0;
    for (uint32_t i = m_first[y]; i < m_first[y + 1] && x < x1; ++i) {
        const int from = std::max(m_spans[i].x0, x), to = std::min(m_spans[i].x1, x1);
        if (from >= to) continue;
        std::fill(out + x, out + from, 0u);
        opaque(from, to);
        x = to;
    }
    // The max leaves an empty range when x0 is beyond x1.
    std::fill(out + x, out + std::max(x, x1), 0u);
}

std::vector<uint8_t> Spans::Mask() const {
    const int height = static_cast<int>(m_first.size()) - 1;
    // A whole shape gets its 1s here and skips the loop.
    std::vector<uint8_t> mask(static_cast<size_t>(m_width) * std::max(height, 0), m_whole);
    for (int y = 0; y < height && !m_whole; ++y)
        for (uint32_t i = m_first[y]; i < m_first[y + 1]; ++i)
            std::fill_n(mask.begin() + static_cast<ptrdiff_t>(y) * m_width + m_spans[i].x0,
                        m_spans[i].x1 - m_spans[i].x0, uint8_t{1});
    return mask;
}

}  // namespace wl
