// The back end's X bridge: the window's shape, input, focus and the connection itself. The
// X headers define names (None, Bool, Status, True, False, Window...) that collide with the
// window layer's, so this file sees only the back end's plain-typed header beside them.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

#include "platform/window/sdl/sdl_internal.h"
#include "platform/window/xlib/activation.h"
#include "platform/window/xlib/connect.h"
#include "platform/window/xlib/desktop.h"
#include "platform/window/xlib/scale.h"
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

XErrorHandler g_previousHandler = nullptr;

// SDL wakes its event wait by sending to the window from a connection of its own; when the
// window was destroyed on the main connection first, the server answers BadWindow, and Xlib's
// default handler would end the program with status 1 on its way out.
int FilterGoneWindows(Display* display, XErrorEvent* error) {
    // A window another program destroyed is gone before SDL knows: its framebuffer's next put
    // meets BadDrawable.
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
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

bool ApplyX11Shape(SDL_Window* window, const native::Rect* shape, size_t count, int scale) {
    Display* display;
    Window xwindow;
    if (!X11Of(window, &display, &xwindow)) return false;
    const xlib::ShapeSupport support = xlib::QueryShape(display);
    if (!support.bounding) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    xlib::SetShape(display, xwindow, support, w / scale, h / scale, shape, count, scale);
    XFlush(display);
    return true;
}

namespace {

// The back end's own connection beside SDL's, for what it reads of the display before a
// window of SDL's is there to ask through: opened within the deadline before SDL starts, and
// kept until the first window is made.
Display* g_own = nullptr;

// The connection, where SDL's driver is X11's.
Display* OwnDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "x11") != 0) return nullptr;
    if (!g_own) g_own = XOpenDisplay(nullptr);
    return g_own;
}

}  // namespace

bool X11Connect(std::string* why) {
    why->clear();
    const char* name = SDL_getenv("DISPLAY");
    if (!name || !*name) return true;
    if (!g_own) g_own = xlib::OpenDisplay(nullptr, why);
    if (g_own || why->empty()) return true;
    *why = std::string("cannot open the X display \"") + name + "\": " + *why;
    return false;
}

void X11Disconnect() {
    if (g_own) XCloseDisplay(g_own);
    g_own = nullptr;
}

int X11DisplayScale() {
    Display* display = OwnDisplay();
    return display ? xlib::ScreenScale(display, DefaultScreen(display)) : 1;
}

int X11FitScale(int scale, int width, int height) {
    Display* display = OwnDisplay();
    return display ? xlib::FitScale(scale, width, height, xlib::PrimaryMonitor(display)) : scale;
}

native::Point X11OnScreen(SDL_Window* window, native::Point at, int width, int height) {
    Display* display;
    Window xwindow;
    if (!X11Of(window, &display, &xwindow)) return at;
    const int screen = DefaultScreen(display);
    return xlib::OnScreen(at, width, height,
                          {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)});
}

bool X11WorkArea(SDL_Window* window, native::Rect* area) {
    Display* display;
    Window xwindow;
    if (!X11Of(window, &display, &xwindow)) return false;
    const xlib::Atoms& atoms = AtomsOf(display);
    *area = xlib::WorkArea(display, atoms, xlib::WindowManager(display, atoms) != 0);
    return true;
}

bool X11ScreenWorkArea(native::Rect* area) {
    Display* display = OwnDisplay();
    if (!display) return false;
    xlib::Atoms atoms;
    xlib::InternAtoms(display, &atoms);
    *area = xlib::WorkArea(display, atoms, xlib::WindowManager(display, atoms) != 0);
    return true;
}

void EndOnLostX11Display() {
    XSetIOErrorHandler(DisplayGone);
}

void ReceiveX11Events() {
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool X11EventOf(const SDL_Event& event, X11Event* x11) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    x11->window = x.xany.window;
    switch (x.type) {
        case ButtonPress:
        case ButtonRelease:
            if (x.xbutton.button != Button1) return false;
            x11->kind = x.type == ButtonPress ? X11Event::Press : X11Event::Release;
            x11->root = {x.xbutton.x_root, x.xbutton.y_root};
            x11->time = static_cast<uint32_t>(x.xbutton.time);
            return true;
        case MotionNotify:
            x11->kind = X11Event::Motion;
            x11->root = {x.xmotion.x_root, x.xmotion.y_root};
            x11->time = static_cast<uint32_t>(x.xmotion.time);
            return true;
        case MapNotify:
            x11->kind = X11Event::Map;
            return true;
        case ReparentNotify:
            x11->kind = X11Event::Reparent;
            x11->parent = x.xreparent.parent;
            return x.xreparent.window == x.xreparent.event;
        case DestroyNotify:
            // Only the window's own destruction, not a child's.
            x11->kind = X11Event::Destroy;
            return x.xdestroywindow.window == x.xdestroywindow.event;
        default:
            return false;
    }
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
        X11Event x;
        if (X11EventOf(queued[i], &x) && x.kind == X11Event::Release) return false;
    }
    Window root, child;
    int rx, ry, wx, wy;
    unsigned mask = 0;
    return XQueryPointer(display, xwindow, &root, &child, &rx, &ry, &wx, &wy, &mask) &&
           (mask & Button1Mask);
}

void X11StartMove(SDL_Window* window, native::Point root, uint32_t time) {
    Display* display;
    Window xwindow;
    if (!X11Of(window, &display, &xwindow)) return;
    // The press's own grab of the pointer is let go: the window manager needs the pointer.
    XUngrabPointer(display, time);
    xlib::AskMove(display, AtomsOf(display), xwindow, root);
}

void X11CancelMove(SDL_Window* window) {
    Display* display;
    Window xwindow;
    if (X11Of(window, &display, &xwindow))
        xlib::CancelMove(display, AtomsOf(display), xwindow, {0, 0});
}

struct X11Desktop {
    xlib::ActivateOnMap focus;
    xlib::OwnMove move;
};

void X11DesktopDeleter::operator()(X11Desktop* desktop) const {
    delete desktop;
}

std::unique_ptr<X11Desktop, X11DesktopDeleter> X11DesktopOf(SDL_Window* window) {
    Display* display;
    Window xwindow;
    if (!X11Of(window, &display, &xwindow)) return nullptr;
    return std::unique_ptr<X11Desktop, X11DesktopDeleter>(new X11Desktop);
}

void X11MakeFrameless(SDL_Window* window) {
    Display* display;
    Window xwindow;
    if (X11Of(window, &display, &xwindow)) xlib::SetFrameless(display, AtomsOf(display), xwindow);
}

void X11AskNoShadow(SDL_Window* window, unsigned long frame) {
    Display* display;
    Window xwindow;
    if (X11Of(window, &display, &xwindow))
        xlib::AskNoShadow(display, AtomsOf(display), xwindow, frame);
}

bool X11WindowManagerMoves(SDL_Window* window) {
    Display* display;
    Window xwindow;
    if (!X11Of(window, &display, &xwindow)) return false;
    const xlib::Atoms& atoms = AtomsOf(display);
    return xlib::WindowManager(display, atoms) &&
           xlib::Supports(display, atoms, atoms[xlib::atom::kNetWmMoveResize]);
}

void X11Shown(SDL_Window* window, X11Desktop* desktop) {
    // SDL waits for the map itself and takes its notice from the queue: the window is mapped.
    if (desktop) desktop->focus.Shown();
    X11Mapped(window, desktop);
}

void X11Mapped(SDL_Window* window, X11Desktop* desktop) {
    Display* display;
    Window xwindow;
    if (!desktop || !X11Of(window, &display, &xwindow)) return;
    const xlib::Atoms& atoms = AtomsOf(display);
    const XID wm = xlib::WindowManager(display, atoms);
    // SDL keeps the times of the events it reads to itself: the server is asked for one.
    const Time time =
        wm ? xlib::ServerTime(display, xwindow, atoms[xlib::atom::kNetWmPid], XA_CARDINAL)
           : CurrentTime;
    desktop->focus.Mapped(display, atoms, xwindow, wm, time);
}

bool X11StartOwnMove(SDL_Window* window, X11Desktop* desktop, native::Point press) {
    Display* display;
    Window xwindow;
    return desktop && X11Of(window, &display, &xwindow) &&
           desktop->move.Start(display, xwindow, press);
}

bool X11OwnMoveActive(const X11Desktop* desktop) {
    return desktop && desktop->move.Active();
}

void X11FollowOwnMove(SDL_Window* window, X11Desktop* desktop, native::Point root, bool release) {
    Display* display;
    Window xwindow;
    if (!X11OwnMoveActive(desktop) || !X11Of(window, &display, &xwindow)) return;
    if (release)
        desktop->move.End(display, xwindow, root);
    else
        desktop->move.Follow(display, xwindow, root);
}

void X11AnswerWaitsForUnmap(SDL_Window* window) {
    Display* display;
    Window xwindow;
    if (!X11Of(window, &display, &xwindow)) return;
    XEvent e{};
    e.xunmap.type = UnmapNotify;
    e.xunmap.display = display;
    e.xunmap.event = e.xunmap.window = xwindow;
    XPutBackEvent(display, &e);
}
