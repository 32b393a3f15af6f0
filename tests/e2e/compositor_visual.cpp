// What visual a window of another program has, asked of its server on a connection of its own.
#include "tests/e2e/compositor.h"

// After the tests' headers: the X headers define None, Bool and Status.
#include <X11/Xlib.h>

namespace e2e {

WindowVisual VisualOf(const std::string& display, unsigned long window) {
    WindowVisual v;
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return v;
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, window, &a)) {
        const int screen = XScreenNumberOfScreen(a.screen);
        v.depth = a.depth;
        v.screensOwn =
            XVisualIDFromVisual(a.visual) == XVisualIDFromVisual(DefaultVisual(d, screen)) &&
            a.colormap == DefaultColormap(d, screen);
    }
    XCloseDisplay(d);
    return v;
}

}  // namespace e2e
