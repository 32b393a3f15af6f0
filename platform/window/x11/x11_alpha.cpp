// An ARGB window's alpha, under a compositor: the window's pixels say themselves what shows,
// opaque inside the shape and transparent outside, as a compositing window manager draws a
// window's whole rectangle. The mask is made when the shape is set; each Present applies it to
// the pixels it copies, so a frame costs one pass over them, as on any other window.
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/window/x11/x11_internal.h"

namespace x11 {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// The pixel the image holds for a core pixel, by its word of the mask.
inline uint32_t Blend(uint32_t rgb, uint32_t mask) {
    return (rgb | kOpaque) & mask;
}

// One row where the image's pixels are the core's format: only the span that changed is
// written, each pixel an S x S block.
bool CopyRow(const uint32_t* src, const uint32_t* mask, char* row, int bytesPerLine, int scale,
             int* first, int* last) {
    auto* dst = reinterpret_cast<uint32_t*>(row);
    int l = *first, r = *last;
    while (l < r && dst[l * scale] == Blend(src[l], mask[l]))
        ++l;
    if (l == r) return false;
    while (dst[(r - 1) * scale] == Blend(src[r - 1], mask[r - 1]))
        --r;
    for (int x = l; x < r; ++x)
        std::fill_n(dst + x * scale, scale, Blend(src[x], mask[x]));
    const size_t bytes = 4 * static_cast<size_t>(r - l) * scale;
    for (int i = 1; i < scale; ++i)
        std::memcpy(row + i * bytesPerLine + 4 * l * scale, row + 4 * l * scale, bytes);
    *first = l;
    *last = r;
    return true;
}

}  // namespace

native::Rect CopyBlended(const Connection& c, const native::Image& from, XImage* to,
                         const native::Rect& r, int scale, const std::vector<uint32_t>& alpha,
                         int alphaStride) {
    if (!DirectPixels(c, to)) {
        for (int y = r.top * scale; y < r.bottom * scale; ++y)
            for (int x = r.left * scale; x < r.right * scale; ++x) {
                const size_t at = static_cast<size_t>(y / scale) * alphaStride + x / scale;
                const uint32_t rgb =
                    from.pixels[static_cast<size_t>(y / scale) * from.stride + x / scale];
                XPutPixel(to, x, y, alpha[at] ? PixelFor(c, rgb) | kOpaque : 0);
            }
        return r;
    }
    native::Rect changed{r.right, r.bottom, r.left, r.top};
    for (int y = r.top; y < r.bottom; ++y) {
        int first = r.left, last = r.right;
        char* row = to->data + static_cast<size_t>(y) * scale * to->bytes_per_line;
        if (!CopyRow(from.pixels + static_cast<size_t>(y) * from.stride,
                     alpha.data() + static_cast<size_t>(y) * alphaStride, row, to->bytes_per_line,
                     scale, &first, &last))
            continue;
        changed = {std::min(changed.left, first), std::min(changed.top, y),
                   std::max(changed.right, last), std::max(changed.bottom, y + 1)};
    }
    return changed.left < changed.right ? changed : native::Rect();
}

native::Rect X11Window::SetAlpha(const native::Rect* rects, size_t count) {
    const size_t w = static_cast<size_t>(m_width);
    m_alpha.assign(w * m_height, rects ? 0u : ~0u);
    if (!rects) return {0, 0, m_width, m_height};
    native::Rect extent{m_width, m_height, 0, 0};
    for (size_t i = 0; i < count; ++i) {
        const int l = std::max(rects[i].left, 0), t = std::max(rects[i].top, 0);
        const int r = std::min(rects[i].right, m_width), b = std::min(rects[i].bottom, m_height);
        if (l >= r || t >= b) continue;
        for (int y = t; y < b; ++y)
            std::fill(m_alpha.begin() + y * w + l, m_alpha.begin() + y * w + r, ~0u);
        extent = {std::min(extent.left, l), std::min(extent.top, t), std::max(extent.right, r),
                  std::max(extent.bottom, b)};
    }
    return extent.left < extent.right ? extent : native::Rect();
}

namespace {

// Weston's window manager (for Xwayland, which hands each top-level window's pixmap whole to
// the compositor) draws a shadow into the frame it gives every X window, beneath the window,
// which only the window's own clear pixels keep covered. Asked of the window manager's check
// window once for each window manager, and only where the windows are ARGB.
bool ShadowsBeneathTheWindow(Connection* c) {
    const XID wm = WindowManager(*c);
    if (wm != c->shadowsAskedOf) {
        c->shadowsAskedOf = wm;
        c->shadowsBeneath = false;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (wm &&
            XGetWindowProperty(c->display, wm, (*c)[kNetWmName], 0, 16, False, (*c)[kUtf8String],
                               &type, &format, &count, &after, &data) == Success &&
            data && format == 8)
            c->shadowsBeneath = std::string(reinterpret_cast<char*>(data), count) == "Weston WM";
        if (data) XFree(data);
    }
    return c->shadowsBeneath;
}

}  // namespace

// The alpha shows the device where a compositor blends it; the shape, for drawing and for
// input, gives window managers the device's outline for their frames and shadows, and keeps
// the server clipping the window where the selection's owner composites nothing. A shape
// that shrinks leaves what the window showed outside it in the window's pixmap, which a
// compositor may go on showing: that part is made clear and sent while the old shape still
// lets it through, and only then does the shape shrink. Under weston the window keeps its
// whole rectangle, transparent outside the shape, with the shape for input alone.
void X11Window::SetBlendedShape(const native::Rect* rects, size_t count) {
    const native::Rect before = m_shapeExtent;
    m_shapeExtent = SetAlpha(rects, count);
    ClearOutsideShape(before);
    if (!m_c->shape.bounding) return;
    xlib::SetShape(m_c->display, m_id, m_c->shape, m_width, m_height, rects, count, m_scale);
    if (m_c->shape.input && ShadowsBeneathTheWindow(m_c))
        XShapeCombineMask(m_c->display, m_id, ShapeBounding, 0, 0, None, ShapeSet);
}

// What showed of the old shape and is out of the new one is clear in the image, and goes to
// the server at once where the window is mapped (else with the next Present): the core
// repaints what the new shape covers and what the server exposes, and neither need cover this.
void X11Window::ClearOutsideShape(native::Rect r) {
    r = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, m_width),
         std::min(r.bottom, m_height)};
    if (!m_image || r.left >= r.right || r.top >= r.bottom) return;
    WaitForPut();
    const int s = m_scale;
    native::Rect cleared{r.right, r.bottom, r.left, r.top};
    for (int y = r.top; y < r.bottom; ++y) {
        const uint32_t* mask = m_alpha.data() + static_cast<size_t>(y) * m_width;
        for (int x = r.left; x < r.right; ++x) {
            if (mask[x]) continue;
            for (int i = 0; i < s * s; ++i)
                XPutPixel(m_image, x * s + i % s, y * s + i / s, 0);
            cleared = {std::min(cleared.left, x), std::min(cleared.top, y),
                       std::max(cleared.right, x + 1), std::max(cleared.bottom, y + 1)};
        }
    }
    if (cleared.left >= cleared.right) return;
    if (m_mapped)
        PutNow(cleared);
    else
        NoteDamage(cleared);
}

}  // namespace x11
