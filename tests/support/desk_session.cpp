// A compositing manager on a plain desk (picom, say), and a window beneath everything for
// what shows around a program's window and takes the presses beside it.
// The desk's header first: X's macros (None, Bool) would break gtest's.
#include "tests/support/desk.h"
#include "tests/support/x_windows.h"
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <sys/stat.h>

#include <string>

namespace xdesk {

namespace {

// Each screen has its own selection, _NET_WM_CM_S0 for screen 0, and a compositing manager owns it
// while it runs. An owner of 0 means there is none.
bool SelectionOwned(Display* display) {
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    return XGetSelectionOwner(display, XInternAtom(display, name.c_str(), False)) != 0;
}

}  // namespace

// Returns an empty string once the window manager is up, otherwise the reason. argv must hold at
// least the program, as the failure message takes argv.front().
std::string Desk::AddSession(const std::vector<std::string>& argv) {
    if (!m_display) return "no server";
    if (m_wm.Running()) return "a window manager runs already";
    mkdir(m_dir->File("home").c_str(), 0700);
    Child::Options wm;
    wm.argv = argv;
    wm.env.Set("DISPLAY", m_name)
        .Set("HOME", m_dir->File("home"))
        .Set("XDG_CONFIG_HOME", m_dir->File("config"))
        .Set("XDG_CACHE_HOME", m_dir->File("cache"))
        .Set("XDG_DATA_HOME", m_dir->File("data"))
        .Set("XDG_RUNTIME_DIR", m_dir->Path())
        .Unset("WAYLAND_DISPLAY")
        .Unset("DBUS_SESSION_BUS_ADDRESS");
    wm.stderrPath = m_dir->File("wm.log");
    wm.stdoutPath = m_dir->File("wm.out");
    m_wm = Child(wm);
    const bool up = WaitUntil([&] {
        // A process that has ended also stops the wait, so a failed start is reported without
        // waiting out the full time. That is why Running is asked again below.
        if (!m_wm.Running()) return true;
        return !CardinalList(DefaultRootWindow(m_display), "_NET_SUPPORTING_WM_CHECK", "WINDOW")
                    .empty();
    });
    if (!m_wm.Running() || !up || !WindowManagerTakesWindows())
        return argv.front() + " did not come up: " + WindowManagerLog();
    return "";
}

std::string Desk::WindowManagerLog() const {
    return m_dir ? ReadFile(m_dir->File("wm.log")) + ReadFile(m_dir->File("wm.out")) : "";
}

std::string Desk::AddCompositor(const std::vector<std::string>& argv) {
    if (!m_display) return "no server";
    if (m_compositor.Running()) return "a compositor runs already";
    Child::Options o;
    o.argv = argv;
    o.env.Set("DISPLAY", m_name)
        .Set("XDG_CONFIG_HOME", m_dir->File("config"))
        .Set("XDG_CACHE_HOME", m_dir->File("cache"));
    o.stderrPath = m_dir->File("compositor.log");
    o.stdoutPath = m_dir->File("compositor.out");
    m_compositor = Child(o);
    const bool up = WaitUntil([&] { return !m_compositor.Running() || SelectionOwned(m_display); });
    // The wait ends well both when the selection is taken and when the process dies, so only the
    // second test tells the two apart.
    if (!up || !m_compositor.Running())
        return argv.front() + " did not take the compositing selection: " +
               ReadFile(m_dir->File("compositor.log"));
    return "";
}

void Desk::StopCompositor() {
    m_compositor.Stop();
    // The server clears a selection when its owner's connection closes. Waiting for that keeps the
    // next AddCompositor from taking the old owner for the new one.
    if (m_display) WaitUntil([&] { return !SelectionOwned(m_display); });
}

// A desktop window, as a file manager's that draws the icons on it: window managers keep it
// beneath every other, undecorated, where it asked to be, and compositors draw it as any.
unsigned long Desk::AddWindowBeneath(const Rect& r, uint32_t rgb) {
    if (!m_display) return 0;
    XSetWindowAttributes a{};
    a.background_pixel = rgb;  // the screen's visual is 0x00RRGGBB
    // Has the server send presses on this window to the desk's own connection, the one PressesOn
    // looks at.
    a.event_mask = ButtonPressMask;
    const Window w =
        XCreateWindow(m_display, DefaultRootWindow(m_display), r.x, r.y, r.width, r.height, 0,
                      CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
    // Xlib reads format 32 data as an array of longs, so the atom is passed as a long and not as a
    // 32-bit integer.
    const long desktop = static_cast<long>(Intern("_NET_WM_WINDOW_TYPE_DESKTOP"));
    XChangeProperty(m_display, w, Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&desktop), 1);
    // The type and the position are set before XMapWindow, as a window manager reads them when the
    // window is mapped.
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = USPosition | PPosition;
    hints->x = r.x;
    hints->y = r.y;
    XSetWMNormalHints(m_display, w, hints);
    XFree(hints);
    XMapWindow(m_display, w);
    XSync(m_display, False);
    // Being mapped is not enough: the colour must have reached the screen. For a rectangle of 800
    // x 600 at (0, 0) the pixel at (400, 300) is looked at, so that point must be uncovered, and
    // rgb must have its top byte zero to match.
    const bool shows = WaitUntil([&] {
        const Image centre = Grab({r.x + r.width / 2, r.y + r.height / 2, 1, 1});
        return IsShown(w) && centre.At(0, 0) == rgb;
    });
    return shows ? w : 0;
}

void Desk::OwnCompositingSelection(bool owned) {
    if (!m_display) return;
    // A selection is owned through a window, so there must be one before the desk can claim it.
    if (!m_timeWindow) ServerTime();  // makes the desk's window
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(m_display));
    XSetSelectionOwner(m_display, Intern(name.c_str()), owned ? m_timeWindow : 0, CurrentTime);
    XSync(m_display, False);
    m_ownsSelection = owned;
}

unsigned long Desk::ServerTime() {
    if (!m_display) return 0;
    if (!m_timeWindow) {
        XSetWindowAttributes a{};
        a.event_mask = PropertyChangeMask;
        m_timeWindow = XCreateWindow(m_display, DefaultRootWindow(m_display), -1, -1, 1, 1, 0, 0,
                                     InputOnly, CopyFromParent, CWEventMask, &a);
    }
    const Atom stamp = Intern("WRISTSIM_DESK_TIME");
    // Appending no items leaves the property's contents alone, yet the server still sends a
    // PropertyNotify stamped with its time. The window must already select PropertyChangeMask, or
    // the XWindowEvent below would block for good.
    XChangeProperty(m_display, m_timeWindow, stamp, XA_CARDINAL, 32, PropModeAppend, nullptr, 0);
    XEvent e;
    XWindowEvent(m_display, m_timeWindow, PropertyChangeMask, &e);
    return e.xproperty.time;
}

int Desk::PressesOn(unsigned long window) {
    return TakePresses(m_display, window);
}

}  // namespace xdesk
