// The back end's X bridge for input, focus and the connection itself. The X headers define
// names (None, Bool, Status, True, False, Window...) that collide with the window layer's, so
// this file sees only the back end's plain-typed header beside them.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/window/sdl_internal.h"

namespace {

// _NET_WM_MOVERESIZE's action for a move, and its cancellation; the request comes from an
// application.
constexpr long kMoveResizeMove = 8;
constexpr long kMoveResizeCancel = 11;
constexpr long kSourceApplication = 1;

bool X11Of(SDL_Window* window, Display** display, Window* xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return true;
}

// Xlib ends the process when its I/O error handler returns; the core's DisplayLost never does.
int DisplayGone(Display*) {
    native::DisplayLost("lost the connection to the X display");
}

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

void SendMoveResize(Display* display, Window window, native::Point root, long action) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = root.x;
    e.xclient.data.l[1] = root.y;
    e.xclient.data.l[2] = action;
    e.xclient.data.l[3] = Button1;
    e.xclient.data.l[4] = kSourceApplication;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(display);
}

}  // namespace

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
    SendMoveResize(display, xwindow, root, kMoveResizeMove);
}

void X11CancelMove(SDL_Window* window) {
    Display* display;
    Window xwindow;
    if (X11Of(window, &display, &xwindow))
        SendMoveResize(display, xwindow, {0, 0}, kMoveResizeCancel);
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
