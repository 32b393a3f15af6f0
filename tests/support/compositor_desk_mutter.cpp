// The compositor desk's mutter: nested (`--nested --wayland`), its output a window of the
// desk's size and scale on the outer server (MUTTER_DEBUG_DUMMY_MODE_SPECS and _SCALES), under a
// D-Bus session of its own (dbus-run-session), with Xwayland, whose display it names in its log.
// Mutter alone draws a shaded background of its own; a desktop window of the desk's plain colour on
// Xwayland covers it, so that what lies beside a window is the desk's background as on the
// other compositors.
#include <dirent.h>
#include <unistd.h>

#include "tests/support/compositor_desk.h"

// After the desk's header: the X headers define None, Bool and Status, which would break it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace xdesk {

namespace {

constexpr const char* kClearTheme = "invisible";  // the desk's (compositor_desk.cpp)

// The display in mutter's line "Using public X11 display :N, (using :M for managed
// services)", or empty.
std::string PublicDisplay(const std::string& log) {
    const std::string mark = "Using public X11 display ";
    const size_t at = log.find(mark);
    if (at == std::string::npos) return "";
    const size_t end = log.find(',', at);
    if (end == std::string::npos) return "";
    return log.substr(at + mark.size(), end - at - mark.size());
}

// The cookie mutter writes for its Xwayland in the runtime directory, or empty.
std::string XwaylandAuthority(const std::string& runtime) {
    std::string found;
    if (DIR* dir = opendir(runtime.c_str())) {
        while (dirent* e = readdir(dir))
            if (std::string(e->d_name).rfind(".mutter-Xwaylandauth.", 0) == 0)
                found = runtime + "/" + e->d_name;
        closedir(dir);
    }
    return found;
}

}  // namespace

std::string CompositorDesk::StartMutter() {
    m_socket = "wristsim-test-0";
    const Point size = Pixels();
    Child::Options mutter;
    mutter.argv = {"dbus-run-session", "--",        "mutter",
                   "--nested",         "--wayland", "--wayland-display=" + m_socket};
    mutter.env = WithoutCursors();
    mutter.env.Set("DISPLAY", m_outer.DisplayName())
        .Set("XDG_RUNTIME_DIR", m_runtime)
        .Set("XDG_CONFIG_HOME", m_dir->File("config"))
        .Set("HOME", m_dir->Path())
        .Set("MUTTER_DEBUG_DUMMY_MODE_SPECS", std::to_string(size.x) + "x" + std::to_string(size.y))
        .Set("MUTTER_DEBUG_DUMMY_MONITOR_SCALES", std::to_string(m_scale))
        .Set("GSETTINGS_BACKEND", "memory")
        .Unset("WAYLAND_DISPLAY")
        .Unset("WAYLAND_SOCKET")
        .Unset("DBUS_SESSION_BUS_ADDRESS");
    mutter.stderrPath = m_dir->File("mutter.stderr");
    // Mutter takes its cursors from its settings' theme, Adwaita, not XCURSOR_THEME: the clear
    // theme goes by that name too.
    if (symlink(kClearTheme, (m_cursors + "/Adwaita").c_str()) != 0)
        return "cannot name the clear cursors Adwaita";
    m_compositor = Child(mutter);
    if (!m_compositor.Started()) return "cannot run mutter";
    const std::string error = FindOutput();
    if (!error.empty()) return error;
    WaitUntil([&] { return !m_compositor.Running() || !PublicDisplay(Log()).empty(); });
    m_xName = PublicDisplay(Log());
    if (m_xName.empty()) return "mutter named no Xwayland display";
    // Its Xwayland takes clients with the cookie alone; the desk's own connection is this
    // process's.
    std::string cookie;
    WaitUntil([&] { return !(cookie = XwaylandAuthority(m_runtime)).empty(); });
    if (cookie.empty()) return "mutter wrote no cookie for its Xwayland";
    setenv("XAUTHORITY", cookie.c_str(), 1);
    return "";
}

// A desktop window (mutter keeps it below every other and gives it no frame) of the desk's
// background over the whole output; Start then waits until the output shows it.
void CompositorDesk::CoverMutterBackground() {
    const Point size = Pixels();
    const Window root = DefaultRootWindow(m_inner);
    XSetWindowAttributes a{};
    a.background_pixel = Background();
    const Window w = XCreateWindow(m_inner, root, 0, 0, size.x, size.y, 0, CopyFromParent,
                                   InputOutput, CopyFromParent, CWBackPixel, &a);
    const Atom type = XInternAtom(m_inner, "_NET_WM_WINDOW_TYPE", False);
    const Atom desktop = XInternAtom(m_inner, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
    XChangeProperty(m_inner, w, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&desktop), 1);
    XMapWindow(m_inner, w);
    XSync(m_inner, False);
}

}  // namespace xdesk
