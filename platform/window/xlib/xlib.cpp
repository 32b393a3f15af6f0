#include "platform/window/xlib/xlib.h"

#include <X11/Xatom.h>
#include <X11/extensions/shape.h>

#include <algorithm>

namespace xlib {

namespace {

const char* const kAtomNames[atom::kAtomCount] = {
    "WM_PROTOCOLS",
    "WM_DELETE_WINDOW",
    "WM_STATE",
    "_MOTIF_WM_HINTS",
    "_NET_WM_PID",
    "_NET_WM_ICON",
    "_NET_WM_NAME",
    "UTF8_STRING",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_STATE",
    "_NET_WM_STATE_MODAL",
    "_NET_WM_MOVERESIZE",
    "_NET_ACTIVE_WINDOW",
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_SUPPORTED",
    "_NET_WORKAREA",
    "_NET_CURRENT_DESKTOP",
};

// _NET_WM_MOVERESIZE's actions, and the source that says an application asks.
constexpr long kMoveResizeMove = 8;
constexpr long kMoveResizeCancel = 11;
constexpr long kSourceApplication = 1;

void SendMoveResize(Display* display, const Atoms& atoms, XID window, native::Point root,
                    long action) {
    SendToWindowManager(display, window, atoms[atom::kNetWmMoveResize], root.x, root.y, action,
                        Button1, kSourceApplication);
    XFlush(display);
}

}  // namespace

void InternAtoms(Display* display, Atoms* atoms) {
    XInternAtoms(display, const_cast<char**>(kAtomNames), atom::kAtomCount, False, atoms->atoms);
}

std::vector<unsigned long> Cardinals(Display* display, XID window, Atom property, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* v = reinterpret_cast<const unsigned long*>(data);  // longs for 32-bit data
        values.assign(v, v + count);
    }
    if (data) XFree(data);
    return values;
}

XID WindowManager(Display* display, const Atoms& atoms) {
    const Atom check = atoms[atom::kNetSupportingWmCheck];
    const auto onRoot = Cardinals(display, DefaultRootWindow(display), check, XA_WINDOW);
    if (onRoot.empty() || !onRoot[0]) return 0;
    const auto onCheck = Cardinals(display, onRoot[0], check, XA_WINDOW);
    return !onCheck.empty() && onCheck[0] == onRoot[0] ? onRoot[0] : 0;
}

bool Supports(Display* display, const Atoms& atoms, Atom what) {
    const auto supported =
        Cardinals(display, DefaultRootWindow(display), atoms[atom::kNetSupported], XA_ATOM);
    return std::find(supported.begin(), supported.end(), what) != supported.end();
}

native::Rect WorkArea(Display* display, const Atoms& atoms, bool windowManager) {
    const int screen = DefaultScreen(display);
    const native::Rect whole{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    if (!windowManager) return whole;
    const XID root = DefaultRootWindow(display);
    const auto desktop = Cardinals(display, root, atoms[atom::kNetCurrentDesktop], XA_CARDINAL);
    const auto areas = Cardinals(display, root, atoms[atom::kNetWorkArea], XA_CARDINAL);
    const size_t at = 4 * (desktop.empty() ? 0 : desktop[0]);
    if (areas.size() < at + 4) return whole;
    const auto x = static_cast<long>(areas[at]), y = static_cast<long>(areas[at + 1]);
    const auto w = static_cast<long>(areas[at + 2]), h = static_cast<long>(areas[at + 3]);
    if (w <= 0 || h <= 0) return whole;
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w),
            static_cast<int>(y + h)};
}

void SendToWindowManager(Display* display, XID window, Atom type, long d0, long d1, long d2,
                         long d3, long d4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    const long data[5] = {d0, d1, d2, d3, d4};
    for (int i = 0; i < 5; ++i)
        e.xclient.data.l[i] = data[i];
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void AskMove(Display* display, const Atoms& atoms, XID window, native::Point root) {
    SendMoveResize(display, atoms, window, root, kMoveResizeMove);
}

void CancelMove(Display* display, const Atoms& atoms, XID window, native::Point root) {
    SendMoveResize(display, atoms, window, root, kMoveResizeCancel);
}

ShapeSupport QueryShape(Display* display) {
    int event = 0, error = 0, major = 0, minor = 0;
    ShapeSupport s;
    s.bounding = XShapeQueryExtension(display, &event, &error) &&
                 XShapeQueryVersion(display, &major, &minor);
    s.input = s.bounding && (major > 1 || (major == 1 && minor >= 1));
    return s;
}

native::Rect SetShape(Display* display, XID window, ShapeSupport shape, int width, int height,
                      const native::Rect* rects, size_t count) {
    if (!rects) {
        XShapeCombineMask(display, window, ShapeBounding, 0, 0, 0, ShapeSet);
        if (shape.input) XShapeCombineMask(display, window, ShapeInput, 0, 0, 0, ShapeSet);
        return {0, 0, width, height};
    }
    // Clipped to the window, which also keeps every rectangle within X's 16 bits. The seam
    // promises no order, so the server is told none.
    std::vector<XRectangle> xr;
    native::Rect extent{width, height, 0, 0};
    for (size_t i = 0; i < count; ++i) {
        const int l = std::max(rects[i].left, 0), t = std::max(rects[i].top, 0);
        const int r = std::min(rects[i].right, width), b = std::min(rects[i].bottom, height);
        if (l >= r || t >= b) continue;
        xr.push_back({static_cast<short>(l), static_cast<short>(t),
                      static_cast<unsigned short>(r - l), static_cast<unsigned short>(b - t)});
        extent = {std::min(extent.left, l), std::min(extent.top, t), std::max(extent.right, r),
                  std::max(extent.bottom, b)};
    }
    const int n = static_cast<int>(xr.size());
    XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, xr.data(), n, ShapeSet, Unsorted);
    if (shape.input)
        XShapeCombineRectangles(display, window, ShapeInput, 0, 0, xr.data(), n, ShapeSet,
                                Unsorted);
    return xr.empty() ? native::Rect{} : extent;
}

}  // namespace xlib
