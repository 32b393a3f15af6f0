// The back end's X bridge. The X headers define names (None, Bool, Status, True, False,
// Window...) that collide with the window layer's, so this file sees only the back end's
// plain-typed header beside them.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <vector>

#include "platform/window/sdl_internal.h"

namespace {

XErrorHandler g_previousHandler = nullptr;

// SDL wakes its event wait by sending to the window from a connection of its own; when the
// window was destroyed on the main connection first, the server answers BadWindow, and Xlib's
// default handler would end the program with status 1 on its way out.
int FilterGoneWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return g_previousHandler ? g_previousHandler(display, error) : 0;
}

bool X11Of(SDL_Window* window, Display** display, Window* xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return true;
}

}  // namespace

void IgnoreX11ErrorsOnGoneWindows() {
    static const bool installed = [] {
        g_previousHandler = XSetErrorHandler(FilterGoneWindows);
        return true;
    }();
    (void)installed;
}

unsigned long X11WindowOf(SDL_Window* window) {
    Display* display;
    Window xwindow;
    return X11Of(window, &display, &xwindow) ? xwindow : 0;
}

bool ApplyX11Shape(SDL_Window* window, const native::Rect* shape, size_t count) {
    Display* display;
    Window xwindow;
    int eventBase, errorBase, major = 0, minor = 0;
    if (!X11Of(window, &display, &xwindow)) return false;
    if (!XShapeQueryExtension(display, &eventBase, &errorBase)) return false;
    XShapeQueryVersion(display, &major, &minor);
    const bool inputShape = major > 1 || (major == 1 && minor >= 1);
    if (!shape) {
        XShapeCombineMask(display, xwindow, ShapeBounding, 0, 0, None, ShapeSet);
        if (inputShape) XShapeCombineMask(display, xwindow, ShapeInput, 0, 0, None, ShapeSet);
        XFlush(display);
        return true;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // Clipped to the window, which keeps the rectangles' banded order and fits X's 16 bits.
    std::vector<XRectangle> rects;
    for (size_t i = 0; i < count; ++i) {
        const native::Rect& r = shape[i];
        const int left = std::max(r.left, 0), top = std::max(r.top, 0);
        const int right = std::min(r.right, w), bottom = std::min(r.bottom, h);
        if (left >= right || top >= bottom) continue;
        rects.push_back({static_cast<short>(left), static_cast<short>(top),
                         static_cast<unsigned short>(right - left),
                         static_cast<unsigned short>(bottom - top)});
    }
    const int n = static_cast<int>(rects.size());
    XShapeCombineRectangles(display, xwindow, ShapeBounding, 0, 0, rects.data(), n, ShapeSet,
                            YXBanded);
    if (inputShape)
        XShapeCombineRectangles(display, xwindow, ShapeInput, 0, 0, rects.data(), n, ShapeSet,
                                YXBanded);
    XFlush(display);
    return true;
}
