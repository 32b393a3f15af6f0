// The compositor desk's sway: on wlroots' X11 back end with its pixman renderer, one output of
// the desk's size and scale, a plain background (swaybg), no borders or bars, and no Xwayland:
// wlroots looks for its display number among the first 33 only, which the desks running
// beside it in a parallel suite use up, so the sway desk has Wayland clients alone. Sway's
// user, folders and environment are sway_user.h's, as for the Xwayland desk.
#include <dirent.h>

#include <cstdio>

#include "tests/support/compositor_desk.h"
#include "tests/support/sway_user.h"

namespace xdesk {

namespace {

std::string SwayConfig(Point pixels, int scale) {
    char colour[16];
    std::snprintf(colour, sizeof colour, "#%06x", CompositorDesk::Background());
    return "output * mode " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) +
           " scale " + std::to_string(scale) + " bg " + colour +
           " solid_color\n"
           "default_border none\ndefault_floating_border none\nfocus_follows_mouse no\n"
           "xwayland disable\n";
}

// A socket sway made in the runtime directory, its name starting with `prefix` (and with no
// dot after it, for `dotless`), or empty.
std::string SocketIn(const std::string& runtime, const std::string& prefix = "wayland-",
                     bool dotless = true) {
    std::string found;
    if (DIR* dir = opendir(runtime.c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name.rfind(prefix, 0) == 0 &&
                (!dotless || name.find('.', prefix.size()) == std::string::npos))
                found = name;
        }
        closedir(dir);
    }
    return found;
}

}  // namespace

std::string CompositorDesk::StartSway() {
    SwayStart start;
    start.runtime = m_runtime;
    start.config = SwayConfig(Pixels(), m_scale);
    start.outerDisplay = m_outer.DisplayName();
    start.env = WithoutCursors();
    Child::Options sway;
    const std::string prepared = PrepareSway(*m_dir, start, &sway);
    if (!prepared.empty()) return prepared;
    m_compositor = Child(sway);
    if (!m_compositor.Started()) return "cannot run sway";
    const std::string error = FindOutput();
    if (!error.empty()) return error;
    WaitUntil([&] { return !m_compositor.Running() || !SocketIn(m_runtime).empty(); });
    m_socket = SocketIn(m_runtime);
    if (m_socket.empty()) return "sway made no Wayland socket";
    return "";
}

bool CompositorDesk::CloseFocused() {
    if (m_which == Compositor::Kwin) return m_outer.Key("F4", {"Alt_L"});
    if (m_which != Compositor::Sway) return false;
    const std::string ipc = SocketIn(m_runtime, "sway-ipc.", false);
    if (ipc.empty()) return false;
    Child::Options swaymsg;
    swaymsg.argv = {"swaymsg", "-s", m_runtime + "/" + ipc, "kill"};
    return RunToEnd(swaymsg) == 0;
}

}  // namespace xdesk
