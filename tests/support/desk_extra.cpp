// The desk's rarer doings: clicks in quick succession, moving another program's window, and
// what the window manager is told of a window (its cursor, its icons).
#include "tests/support/desk.h"

// After the desk's header: the X headers define None, Bool and Status, which would break it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <thread>
#include <utility>

namespace xdesk {

// With no gap the whole list is queued and goes to the server as one burst at the last XSync.
// Click syncs after each step, so it could not bring the presses as close together.
void Desk::ClickAll(const std::vector<Point>& points, std::chrono::microseconds gap) {
    for (const Point& p : points) {
        XTestFakeMotionEvent(m_display, -1, p.x, p.y, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        // The sync has to come before the sleep: events still in Xlib's buffer would reach the
        // server only after the pause, and the clicks would lose their spacing.
        if (gap.count() > 0) {
            XSync(m_display, False);
            std::this_thread::sleep_for(gap);
        }
    }
    XSync(m_display, False);
}

void Desk::SetResources(const std::string& text) {
    XChangeProperty(m_display, DefaultRootWindow(m_display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
    XSync(m_display, False);
}

void Desk::MoveWindow(unsigned long window, Point topLeft) {
    XMoveWindow(m_display, window, topLeft.x, topLeft.y);
    XSync(m_display, False);
}

std::string Desk::CursorName() {
    std::string name;
    if (XFixesCursorImage* image = XFixesGetCursorImage(m_display)) {
        // The name lies within the block that image points to, so it is copied out before the one
        // XFree and is not freed by itself.
        if (image->name) name = image->name;
        XFree(image);
    }
    return name;
}

std::pair<std::string, std::string> Desk::WmClass(unsigned long window) {
    XClassHint hint{};
    std::pair<std::string, std::string> names;
    if (XGetClassHint(m_display, window, &hint)) {
        // Either string may be null, and a std::string cannot be made from null. Xlib allocates
        // the two separately, so each gets its own XFree.
        names = {hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : ""};
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
    return names;
}

std::vector<Image> Desk::Icons(unsigned long window) {
    std::vector<Image> icons;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(m_display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(m_display, window, property, 0, 1 << 20, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Format 32 comes as longs: width, height, then ARGB words, for each image.
        const auto* v = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i + 2 <= count;) {
            const unsigned long w = v[i], h = v[i + 1];
            // The limits are tested before the product, so w * h is at most 1048576 and cannot
            // overflow. A picture cut short ends the loop, and those already read are kept. A 16 x
            // 16 icon at i = 0 takes 258 items, so the next width is v[258].
            if (w == 0 || h == 0 || w > 1024 || h > 1024 || i + 2 + w * h > count) break;
            Image icon(static_cast<int>(w), static_cast<int>(h));
            for (unsigned long k = 0; k < w * h; ++k)
                icon.pixels[k] = static_cast<uint32_t>(v[i + 2 + k] & 0xFFFFFFFFul);
            icons.push_back(icon);
            i += 2 + w * h;
        }
    }
    if (data) XFree(data);
    return icons;
}

}  // namespace xdesk
