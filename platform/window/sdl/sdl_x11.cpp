// The back end's X bridge: the window's shape, input, focus and the connection itself. The
// X headers define names (None, Bool, Status, True, False, Window...) that collide with the
// window layer's, so this file sees only the back end's plain-typed header beside them.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/window/sdl/sdl_internal.h"
#include "platform/window/xlib/xlib.h"

namespace {

bool X11Of(SDL_Window* window, Display** display, Window* xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return true;
}

// The atoms of SDL's display, interned once it is known (the back end has one display).
const xlib::Atoms& AtomsOf(Display* display) {
    static Display* interned = nullptr;
    static xlib::Atoms atoms;
    if (interned != display) {
        xlib::InternAtoms(display, &atoms);
        interned = display;
    }
    return atoms;
}

// Xlib ends the process when its I/O error handler returns; the core's DisplayLost never does.
int DisplayGone(Display*) {
    native::DisplayLost("lost the connection to the X display");
}

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

XErrorHandler g_previousHandler = nullptr;

// SDL wakes its event wait by sending to the window from a connection of its own; when the
// window was destroyed on the main connection first, the server answers BadWindow, and Xlib's
// default handler would end the program with status 1 on its way out.
int FilterGoneWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return g_previousHandler ? g_previousHandler(display, error) : 0;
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
    if (!X11Of(window, &display, &xwindow)) return false;
    const xlib::ShapeSupport support = xlib::QueryShape(display);
    if (!support.bounding) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    xlib::SetShape(display, xwindow, support, w, h, shape, count);
    XFlush(display);
    return true;
}

bool X11WorkArea(SDL_Window* window, native::Rect* area) {
    Display* display;
    Window xwindow;
    if (!X11Of(window, &display, &xwindow)) return false;
    const xlib::Atoms& atoms = AtomsOf(display);
    *area = xlib::WorkArea(display, atoms, xlib::WindowManager(display, atoms) != 0);
    return true;
}

void EndOnLostX11Display() {
    XSetIOErrorHandler(DisplayGone);
}

void ReceiveX11Events() {
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool X11LeftButtonOf(const SDL_Event& event, X11Button* button) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if ((x.type != ButtonPress && x.type != ButtonRelease) || x.xbutton.button != Button1)
        return false;
    button->window = x.xbutton.window;
    button->press = x.type == ButtonPress;
    button->root = {x.xbutton.x_root, x.xbutton.y_root};
    button->time = static_cast<uint32_t>(x.xbutton.time);
    return true;
}

bool X11LeftButtonHeld(SDL_Window* window) {
    Display* display;
    Window xwindow;
    if (!X11Of(window, &display, &xwindow)) return false;
    // A release the program has yet to handle ends the click, whatever the button does now:
    // presses sent in one batch are over before the first of them is handled.
    SDL_PumpEvents();
    SDL_Event queued[256];
    const int n = SDL_PeepEvents(queued, 256, SDL_PEEKEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT);
    for (int i = 0; i < n; ++i) {
        X11Button b;
        if (X11LeftButtonOf(queued[i], &b) && !b.press) return false;
    }
    Window root, child;
    int rx, ry, wx, wy;
    unsigned mask = 0;
    return XQueryPointer(display, xwindow, &root, &child, &rx, &ry, &wx, &wy, &mask) &&
           (mask & Button1Mask);
}

void X11StartMove(SDL_Window* window, native::Point root) {
    Display* display;
    Window xwindow;
    if (!X11Of(window, &display, &xwindow)) return;
    // The press's own grab of the pointer is let go: the window manager needs the pointer.
    XUngrabPointer(display, CurrentTime);
    xlib::AskMove(display, AtomsOf(display), xwindow, root);
}

void X11CancelMove(SDL_Window* window) {
    Display* display;
    Window xwindow;
    if (X11Of(window, &display, &xwindow))
        xlib::CancelMove(display, AtomsOf(display), xwindow, {0, 0});
}

void X11TakeFocus(SDL_Window* window) {
    Display* display;
    Window xwindow;
    if (!X11Of(window, &display, &xwindow)) return;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes) || attributes.map_state != IsViewable)
        return;
    // The window may go between the question and the request (the server then refuses it):
    // that refusal is no fault of the program's.
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(IgnoreErrors);
    XSetInputFocus(display, xwindow, RevertToParent, CurrentTime);
    XSync(display, False);
    XSetErrorHandler(previous);
}
