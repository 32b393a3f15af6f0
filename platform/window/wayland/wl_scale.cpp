// The Wayland back end's windows at a fractional scale (wp_fractional_scale_v1 with a
// wp_viewport): the buffer holds each core pixel as an N x N block, and the viewport gives the
// surface the buffer's size divided by the scale, so that the compositor maps each buffer pixel
// to one of the output's and filters none. Surface points are logical: the sizes, the window
// geometry and the regions are given in them, and pointer points are turned back into the
// core's pixels (x * scale / N).
#include <algorithm>

#include "platform/window/wayland/wl_internal.h"

namespace wl {

namespace {

constexpr int kMaxSide = 16384;

// The count of mask pixels in [x0, x1) x [y0, y1), from sums over the rectangles from the
// origin (sums[y * (width + 1) + x] covers [0, x) x [0, y)).
class InsideCount {
public:
    InsideCount(const std::vector<uint8_t>& inside, int width, int height)
        : m_stride(width + 1), m_sums(static_cast<size_t>(width + 1) * (height + 1), 0) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                m_sums[At(x + 1, y + 1)] = m_sums[At(x, y + 1)] + m_sums[At(x + 1, y)] -
                                           m_sums[At(x, y)] +
                                           inside[static_cast<size_t>(y) * width + x];
    }
    bool AllInside(int x0, int y0, int x1, int y1) const {
        const int64_t n = int64_t{m_sums[At(x1, y1)]} - m_sums[At(x0, y1)] - m_sums[At(x1, y0)] +
                          m_sums[At(x0, y0)];
        return n == int64_t{x1 - x0} * (y1 - y0);
    }

private:
    size_t At(int x, int y) const { return static_cast<size_t>(y) * m_stride + x; }
    int m_stride;
    std::vector<uint32_t> m_sums;  // a window's pixels are fewer than 2^32
};

// The core pixels [first, last) that logical pixel i shows some of: logical point p shows the
// core's pixel p * scale / N.
void CoreSpan(int64_t i, int64_t scale120, int64_t block, int* first, int* last) {
    const int64_t d = 120 * block;
    *first = static_cast<int>(i * scale120 / d);
    *last = static_cast<int>(((i + 1) * scale120 + d - 1) / d);
}

}  // namespace

int BlockSide(uint32_t scale120) {
    return static_cast<int>(std::max<uint32_t>(1, (scale120 + 60) / 120));
}

int ToLogical(int bufferPixels, uint32_t scale120) {
    if (scale120 == 0) return bufferPixels;
    const int64_t n = (int64_t{bufferPixels} * 240 + scale120) / (2 * int64_t{scale120});
    return static_cast<int>(std::max<int64_t>(1, n));
}

std::vector<native::Rect> LogicalInside(const std::vector<uint8_t>& inside, int coreWidth,
                                        int coreHeight, uint32_t scale120, int width, int height) {
    std::vector<native::Rect> out;
    if (inside.size() != static_cast<size_t>(coreWidth) * coreHeight || scale120 == 0) return out;
    const InsideCount count(inside, coreWidth, coreHeight);
    const int block = BlockSide(scale120);
    std::vector<native::Rect> band, last;  // one row's runs; the band they continue
    for (int y = 0; y <= height; ++y) {
        band.clear();
        int y0 = 0, y1 = 0;
        CoreSpan(y, scale120, block, &y0, &y1);
        for (int x = 0; y < height && y1 <= coreHeight && x < width; ++x) {
            int x0 = 0, x1 = 0;
            CoreSpan(x, scale120, block, &x0, &x1);
            if (x1 > coreWidth || !count.AllInside(x0, y0, x1, y1)) continue;
            if (!band.empty() && band.back().right == x)
                ++band.back().right;
            else
                band.push_back({x, y, x + 1, y + 1});
        }
        // A row of the same runs as the one above makes its rectangles a row taller.
        const bool same = band.size() == last.size() &&
                          std::equal(band.begin(), band.end(), last.begin(), [](auto& a, auto& b) {
                              return a.left == b.left && a.right == b.right;
                          });
        if (same && y < height) {
            for (auto& r : last)
                ++r.bottom;
            continue;
        }
        out.insert(out.end(), last.begin(), last.end());
        last = band;
    }
    return out;
}

bool WlWindow::FollowFractionalScale() {
    if (!m_c->viewporter || !m_c->fractionalScales) return false;
    m_viewport = wp_viewporter_get_viewport(m_c->viewporter, m_surface);
    m_fractionalScale =
        wp_fractional_scale_manager_v1_get_fractional_scale(m_c->fractionalScales, m_surface);
    static const wp_fractional_scale_v1_listener listener = {OnPreferredScale};
    wp_fractional_scale_v1_add_listener(m_fractionalScale, &listener, this);
    // Until the compositor tells its scale, the outputs' whole one.
    m_scale120 = 120 * static_cast<uint32_t>(m_scale);
    return true;
}

// The compositor tells the scale right after the surface is made, before its first configure,
// and again when the window goes to an output of another scale: the next frame is whole, at
// the new size, with the sizes and regions that go with it.
void WlWindow::OnPreferredScale(void* data, wp_fractional_scale_v1*, uint32_t scale120) {
    auto* self = static_cast<WlWindow*>(data);
    if (scale120 == 0 || scale120 == self->m_scale120) return;
    self->m_scale120 = scale120;
    self->SetSizes();
    self->SetRegions();
    self->m_due = self->m_configured;
}

int WlWindow::Block() const {
    if (!Fractional()) return m_scale;
    // A scale beyond any output's is not one to make buffers for.
    const int most = std::max(1, kMaxSide / std::max({m_width, m_height, 1}));
    return std::min(BlockSide(m_scale120), most);
}

int WlWindow::SurfaceWidth() const {
    return Fractional() ? ToLogical(m_width * Block(), m_scale120) : m_width;
}

int WlWindow::SurfaceHeight() const {
    return Fractional() ? ToLogical(m_height * Block(), m_scale120) : m_height;
}

// Outwards, so that every logical pixel that shows some of a changed core pixel is redrawn.
native::Rect WlWindow::SurfaceDamage(native::Rect r) const {
    if (!Fractional()) return r;
    const int64_t n = 120 * int64_t{Block()}, d = m_scale120;
    const auto down = [&](int v) { return static_cast<int>(v * n / d); };
    const auto up = [&](int v) { return static_cast<int>((v * n + d - 1) / d); };
    return {down(r.left), down(r.top), up(r.right), up(r.bottom)};
}

std::vector<native::Rect> WlWindow::FractionalRegion() const {
    return LogicalInside(m_spans.Mask(), m_width, m_height, m_scale120, SurfaceWidth(),
                         SurfaceHeight());
}

}  // namespace wl
