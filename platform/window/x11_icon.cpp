// The X11 back end's window icons: _NET_WM_ICON with every size given, and the large one as
// a pixmap with its mask in WM_HINTS for window managers that read only those.
#include <X11/Xatom.h>

#include <cstdlib>

#include "platform/window/x11_internal.h"

namespace x11 {

namespace {

// The icon as a pixmap and mask of the screen's depth, for WM_HINTS.
Pixmap IconPixmap(const Connection& c, XID w, const native::Icon& icon, Pixmap* mask) {
    Display* d = c.display;
    Pixmap pixmap = XCreatePixmap(d, w, icon.width, icon.height, c.depth);
    XImage* image =
        XCreateImage(d, c.visual, c.depth, ZPixmap, 0, nullptr, icon.width, icon.height, 32, 0);
    // Mask rows hold one bit per pixel, rounded up to whole bytes: a width of 17 takes (17 + 7) /
    // 8 = 3 bytes.
    const int maskStride = (icon.width + 7) / 8;
    std::vector<char> bits(static_cast<size_t>(maskStride) * icon.height);
    if (image) {
        // From malloc, because XDestroyImage releases the pixels with free.
        image->data =
            static_cast<char*>(malloc(static_cast<size_t>(image->bytes_per_line) * icon.height));
    }
    if (image && image->data) {
        for (int y = 0; y < icon.height; ++y) {
            for (int x = 0; x < icon.width; ++x) {
                const uint32_t argb = icon.argb[static_cast<size_t>(y) * icon.width + x];
                XPutPixel(image, x, y, PixelFor(c, argb & 0xFFFFFF));
                // Any alpha above zero counts as opaque, as a mask has no half tones. Bits run
                // from the lowest up, the order XCreateBitmapFromData reads: x = 10 sets bit 2 of
                // byte 1.
                if (argb >> 24) bits[static_cast<size_t>(y) * maskStride + x / 8] |= 1 << (x % 8);
            }
        }
        GC gc = XCreateGC(d, pixmap, 0, nullptr);
        XPutImage(d, pixmap, gc, image, 0, 0, 0, 0, icon.width, icon.height);
        XFreeGC(d, gc);
    }
    if (image) XDestroyImage(image);  // frees the data too
    *mask = XCreateBitmapFromData(d, w, bits.data(), icon.width, icon.height);
    return pixmap;
}

}  // namespace

// Keeps one icon per size class and publishes both again at each call. An icon with no pixels, or
// with a side outside 1 to 1024, leaves the earlier one in place.
void X11Window::SetIcon(const native::Icon& icon, bool big) {
    if (!icon.argb || icon.width <= 0 || icon.height <= 0 || icon.width > 1024 ||
        icon.height > 1024)
        return;
    std::vector<unsigned long>& entry = big ? m_bigIcon : m_smallIcon;
    // Width, height, then the pixels row by row: a 16 x 16 icon makes 258 entries. They are
    // unsigned long because Xlib takes format 32 data as longs, even where those have 64 bits.
    entry.assign({static_cast<unsigned long>(icon.width), static_cast<unsigned long>(icon.height)});
    entry.insert(entry.end(), icon.argb, icon.argb + static_cast<size_t>(icon.width) * icon.height);
    // A small icon fills the pixmap only while there is none; a big one always replaces it.
    if (big || !m_iconPixmap) {
        Display* d = m_c->display;
        if (m_iconPixmap) XFreePixmap(d, m_iconPixmap);
        if (m_iconMask) XFreePixmap(d, m_iconMask);
        m_iconPixmap = IconPixmap(*m_c, m_id, icon, &m_iconMask);
    }
    PublishIcons();
}

void X11Window::PublishIcons() {
    Display* d = m_c->display;
    std::vector<unsigned long> all(m_bigIcon);
    all.insert(all.end(), m_smallIcon.begin(), m_smallIcon.end());
    XChangeProperty(d, m_id, (*m_c)[kNetWmIcon], XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(all.data()),
                    static_cast<int>(all.size()));
    // XSetWMHints replaces the whole property, so the input and state hints from SetProperties are
    // repeated here, or they would be lost.
    XWMHints hints{};
    hints.flags = InputHint | StateHint | IconPixmapHint | IconMaskHint;
    hints.input = True;
    hints.initial_state = NormalState;
    hints.icon_pixmap = m_iconPixmap;
    hints.icon_mask = m_iconMask;
    XSetWMHints(d, m_id, &hints);
}

}  // namespace x11
