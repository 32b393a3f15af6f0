// The X11 back end's connection: opening it, what the server and the window manager offer,
// and what happens on X errors and when the connection is lost.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/cursorfont.h>

#include <utility>

#include "platform/window/x11/x11_internal.h"
#include "platform/window/xlib/connect.h"
#include "platform/window/xlib/sigpipe.h"

namespace x11 {

namespace {

Display* g_display = nullptr;  // the back end's connection, for the handlers
int g_errors = 0;              // X errors seen on it
XErrorHandler g_previousErrorHandler = nullptr;

// Windows of ours go away while the server still has requests about them in flight, and
// nothing the program does depends on a request's success but what an ErrorTrap checks: an
// X error on the back end's connection is counted, never fatal. Other connections of the
// process (a test's own, say) keep the handler they had.
int OnXError(Display* display, XErrorEvent* error) {
    if (display == g_display) {
        ++g_errors;
        return 0;
    }
    return g_previousErrorHandler ? g_previousErrorHandler(display, error) : 0;
}

// Xlib would print its own lines and exit with status 1, the status of "no display at the
// start"; a lost display is told apart. Xlib ends the process if this returns; DisplayLost
// never does, and speaks no more to the dead connection.
int OnLostDisplay(Display*) {
    native::DisplayLost("lost the connection to the X display");
}

int ShiftOf(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

X11Window* Connection::Find(XID id) const {
    for (X11Window* w : windows)
        if (w->Id() == id) return w;
    return nullptr;
}

ErrorTrap::ErrorTrap(Display* display) : m_display(display), m_before(g_errors) {}
ErrorTrap::~ErrorTrap() = default;
bool ErrorTrap::Failed() {
    XSync(m_display, False);
    return g_errors != m_before;
}

bool OpenConnection(Connection* c, std::string* error) {
    const char* name = XDisplayName(nullptr);
    std::string why;
    Display* d = xlib::OpenDisplay(nullptr, &why);
    if (!d) {
        if (error)
            *error = name && *name ? std::string("cannot open the X display \"") + name + "\"" +
                                         (why.empty() ? "" : ": " + why)
                                   : "cannot open the display (DISPLAY is not set)";
        return false;
    }
    c->display = g_display = d;
    c->screen = DefaultScreen(d);
    c->root = RootWindow(d, c->screen);
    c->visual = DefaultVisual(d, c->screen);
    c->depth = DefaultDepth(d, c->screen);
    if (c->visual->c_class != TrueColor) {
        if (error) *error = "the X display has no true-colour visual";
        XCloseDisplay(d);
        c->display = g_display = nullptr;
        return false;
    }
    // Once per process: the handler found at a second opening is this one.
    static const bool installed = (g_previousErrorHandler = XSetErrorHandler(OnXError), true);
    (void)installed;
    XSetIOErrorHandler(OnLostDisplay);
    // A write to a connection the server has closed would otherwise end the program
    // silently, before Xlib sees the loss and DisplayLost reports it.
    xlib::QuietSigpipe();

    xlib::InternAtoms(d, &c->atoms);
    c->shape = xlib::QueryShape(d);
    c->scale = xlib::ScreenScale(d, c->screen);
    ChooseWindowVisual(c);
    // Whether the extension is there is all it takes (one round trip, not two): each image's
    // attach is tried, and one the server refuses means plain images.
    c->shm = XShmQueryExtension(d);
    c->shmCompletion = c->shm ? XShmGetEventBase(d) + ShmCompletion : -1;
    return true;
}

void AskForDetectableRepeat(Connection* c) {
    if (c->repeatAsked) return;
    c->repeatAsked = true;
    Bool supported = False;
    c->detectableRepeat = XkbSetDetectableAutoRepeat(c->display, True, &supported) && supported;
}

void CloseConnection(Connection* c) {
    if (!c->display) return;
    if (c->arrow) XFreeCursor(c->display, c->arrow);
    if (c->sizeAll) XFreeCursor(c->display, c->sizeAll);
    if (c->colormap) XFreeColormap(c->display, c->colormap);
    XCloseDisplay(c->display);
    g_display = nullptr;
    // What this server offered and was asked is forgotten: a connection opened later (to
    // another server, say) asks again. Detectable auto-repeat is per connection, and a flag
    // left set would take every repeat of a held key for a new press.
    std::vector<X11Window*> windows = std::move(c->windows);
    *c = Connection();
    c->windows = std::move(windows);
}

XID WindowManager(const Connection& c) {
    if (c.wmKnown) return c.wmFound;
    c.wmKnown = true;
    c.wmFound = xlib::WindowManager(c.display, c.atoms);
    return c.wmFound;
}

bool WindowManagerSupports(const Connection& c, Atom what) {
    return WindowManager(c) && xlib::Supports(c.display, c.atoms, what);
}

native::Rect WorkArea(const Connection& c) {
    return xlib::WorkArea(c.display, c.atoms, WindowManager(c) != 0);
}

::Cursor CursorFor(Connection* c, native::Cursor which) {
    const bool arrow = which == native::Cursor::Arrow;
    ::Cursor& slot = arrow ? c->arrow : c->sizeAll;
    if (!slot) slot = XCreateFontCursor(c->display, arrow ? XC_left_ptr : XC_fleur);
    return slot;
}

unsigned long PixelFor(const Connection& c, uint32_t rgb) {
    const Visual* v = c.visual;
    auto channel = [](uint32_t value, unsigned long mask) {
        const int shift = ShiftOf(mask);
        const unsigned long range = mask >> shift;
        return ((value * range + 127) / 255) << shift;
    };
    return channel((rgb >> 16) & 0xFF, v->red_mask) | channel((rgb >> 8) & 0xFF, v->green_mask) |
           channel(rgb & 0xFF, v->blue_mask);
}

bool DirectPixels(const Connection& c, const XImage* image) {
    const uint16_t probe = 1;
    const int hostOrder = *reinterpret_cast<const uint8_t*>(&probe) ? LSBFirst : MSBFirst;
    return image->bits_per_pixel == 32 && image->byte_order == hostOrder &&
           c.visual->red_mask == 0xFF0000 && c.visual->green_mask == 0xFF00 &&
           c.visual->blue_mask == 0xFF;
}

}  // namespace x11
