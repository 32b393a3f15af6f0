// The X11 back end's window icons: _NET_WM_ICON with every size given, and the large one as
// a pixmap with its mask in WM_HINTS for window managers that read only those.
#include <X11/Xatom.h>

#include <cstdlib>

#include "platform/window/x11/x11_internal.h"

namespace x11 {

namespace {

// The icon's opaque pixels as a 1-bit pixmap, drawn as runs of rectangles: putting a 1-bit
// image would have Xlib load its cursor theme library at start-up, to see whether the bitmap
// is a cursor's.
Pixmap IconMask(Display* d, XID w, const native::Icon& icon) {
    const Pixmap mask = XCreatePixmap(d, w, icon.width, icon.height, 1);
    GC gc = XCreateGC(d, mask, 0, nullptr);
    XSetForeground(d, gc, 0);
    XFillRectangle(d, mask, gc, 0, 0, icon.width, icon.height);
    XSetForeground(d, gc, 1);
    std::vector<XRectangle> runs;
    for (int y = 0; y < icon.height; ++y) {
        const uint32_t* row = icon.argb + static_cast<size_t>(y) * icon.width;
        for (int x = 0; x < icon.width;) {
            if (!(row[x] >> 24)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < icon.width && (row[x] >> 24))
                ++x;
            runs.push_back({static_cast<short>(start), static_cast<short>(y),
                            static_cast<unsigned short>(x - start), 1});
        }
    }
    XFillRectangles(d, mask, gc, runs.data(), static_cast<int>(runs.size()));
    XFreeGC(d, gc);
    return mask;
}

// The icon as a pixmap of the screen's depth and its mask, for WM_HINTS.
Pixmap IconPixmap(const Connection& c, XID w, const native::Icon& icon, Pixmap* mask) {
    Display* d = c.display;
    const Pixmap pixmap = XCreatePixmap(d, w, icon.width, icon.height, c.depth);
    XImage* image =
        XCreateImage(d, c.visual, c.depth, ZPixmap, 0, nullptr, icon.width, icon.height, 32, 0);
    if (image) {
        image->data =
            static_cast<char*>(malloc(static_cast<size_t>(image->bytes_per_line) * icon.height));
    }
    if (image && image->data) {
        for (int y = 0; y < icon.height; ++y)
            for (int x = 0; x < icon.width; ++x)
                XPutPixel(image, x, y,
                          PixelFor(c, icon.argb[static_cast<size_t>(y) * icon.width + x]));
        GC gc = XCreateGC(d, pixmap, 0, nullptr);
        XPutImage(d, pixmap, gc, image, 0, 0, 0, 0, icon.width, icon.height);
        XFreeGC(d, gc);
    }
    if (image) XDestroyImage(image);  // frees the data too
    *mask = IconMask(d, w, icon);
    return pixmap;
}

}  // namespace

void X11Window::SetIcon(const native::Icon& icon, bool big) {
    if (!icon.argb || icon.width <= 0 || icon.height <= 0 || icon.width > 1024 ||
        icon.height > 1024)
        return;
    std::vector<unsigned long>& entry = big ? m_bigIcon : m_smallIcon;
    entry.assign({static_cast<unsigned long>(icon.width), static_cast<unsigned long>(icon.height)});
    entry.insert(entry.end(), icon.argb, icon.argb + static_cast<size_t>(icon.width) * icon.height);
    m_iconsPending = true;
    PublishIconsIfDue();
}

// The window manager reads and converts the icons while it maps the window, and a 1-bit
// pixmap (the mask) has Xlib load its cursor library: neither holds up the first frame. The
// icons go out once the window has shown it, or once it is iconic.
void X11Window::PublishIconsIfDue() {
    if (!m_iconsPending || !(m_presented || m_wmIconic)) return;
    m_iconsPending = false;
    Display* d = m_c->display;
    std::vector<unsigned long> all(m_bigIcon);
    all.insert(all.end(), m_smallIcon.begin(), m_smallIcon.end());
    XChangeProperty(d, m_id, (*m_c)[kNetWmIcon], XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(all.data()),
                    static_cast<int>(all.size()));
    // WM_HINTS carries one icon: the large one where there is one.
    const std::vector<unsigned long>& entry = m_bigIcon.empty() ? m_smallIcon : m_bigIcon;
    const std::vector<uint32_t> argb(entry.begin() + 2, entry.end());
    const native::Icon icon{argb.data(), static_cast<int>(entry[0]), static_cast<int>(entry[1])};
    if (m_iconPixmap) XFreePixmap(d, m_iconPixmap);
    if (m_iconMask) XFreePixmap(d, m_iconMask);
    m_iconPixmap = IconPixmap(*m_c, m_id, icon, &m_iconMask);
    XWMHints hints{};
    hints.flags = InputHint | StateHint | IconPixmapHint | IconMaskHint;
    hints.input = True;
    hints.initial_state = NormalState;
    hints.icon_pixmap = m_iconPixmap;
    hints.icon_mask = m_iconMask;
    XSetWMHints(d, m_id, &hints);
}

}  // namespace x11
