/*
 * Wraps small Xlib queries so that one that fails, with its error ignored, yields an empty list,
 * -1, false or the place 0, 0, and frees what Xlib allocated.
 */
#include "tests/support/x_windows.h"

#include <X11/Xatom.h>

namespace xdesk {

std::vector<Window> ChildrenOf(Display* d, Window w) {
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    std::vector<Window> out;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) out.assign(children, children + n);
    if (children) XFree(children);
    return out;
}

long PidOf(Display* d, Window w) {
    const Atom property = XInternAtom(d, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    // Xlib hands out format 32 items as C longs, eight bytes each on 64-bit Linux, hence the cast
    // to long and not to a 32-bit type.
    if (XGetWindowProperty(d, w, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count == 1)
        pid = *reinterpret_cast<const long*>(data);
    if (data) XFree(data);
    return pid;
}

bool Viewable(Display* d, Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

Point RootOrigin(Display* d, Window w) {
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return {x, y};
}

int TakePresses(Display* d, Window w) {
    int presses = 0;
    XEvent e;
    // Brings the events the server has already sent into the local queue; False keeps them there
    // for the loop to take.
    XSync(d, False);
    while (XCheckTypedWindowEvent(d, w, ButtonPress, &e))
        ++presses;
    return presses;
}

}  // namespace xdesk
