// The compositor desk's sway: on wlroots' X11 back end with its pixman renderer, one output of
// the desk's size and scale, a plain background (swaybg), no borders or bars, and no Xwayland:
// wlroots looks for its display number among the first 33 only, which the desks running
// beside it in a parallel suite use up, so the sway desk has Wayland clients alone. Sway
// refuses to run as root: where the tests are root, it runs as a user of the desk's own, a uid
// that no account has (setpriv), which owns the runtime directory and a home of its own; the
// outer server takes any local client, and root reaches the user's socket.
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "tests/support/compositor_desk.h"

namespace xdesk {

namespace {

// A uid with no account, for the desk's user.
uid_t UnusedUid() {
    for (uid_t uid = 61000; uid < 65000; ++uid)
        if (!getpwuid(uid)) return uid;
    return 65534;
}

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
    const std::string home = m_dir->File("home"), config = m_dir->File("sway.config");
    if (mkdir(home.c_str(), 0700) != 0) return "cannot make " + home;
    if (!WriteFile(config, SwayConfig(Pixels(), m_scale))) return "cannot write " + config;
    Child::Options sway;
    sway.argv = {"sway", "-c", config};
    if (geteuid() == 0) {
        const uid_t uid = UnusedUid();
        if (chmod(m_dir->Path().c_str(), 0711) != 0 || chmod(config.c_str(), 0644) != 0 ||
            chown(m_runtime.c_str(), uid, uid) != 0 || chown(home.c_str(), uid, uid) != 0)
            return "cannot give the desk's folders to uid " + std::to_string(uid);
        const std::string id = std::to_string(uid);
        sway.argv.insert(sway.argv.begin(),
                         {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"});
    }
    sway.env = WithoutCursors();
    sway.env.Set("DISPLAY", m_outer.DisplayName())
        .Set("XDG_RUNTIME_DIR", m_runtime)
        .Set("HOME", home)
        .Set("WLR_BACKENDS", "x11")
        .Set("WLR_RENDERER", "pixman")
        .Set("WLR_X11_OUTPUTS", "1")
        .Unset("XDG_CONFIG_HOME")
        .Unset("WAYLAND_DISPLAY")
        .Unset("WAYLAND_SOCKET")
        .Unset("SWAYSOCK");
    sway.stderrPath = m_dir->File("sway.stderr");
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
    if (m_which != Compositor::Sway) return false;
    const std::string ipc = SocketIn(m_runtime, "sway-ipc.", false);
    if (ipc.empty()) return false;
    Child::Options swaymsg;
    swaymsg.argv = {"swaymsg", "-s", m_runtime + "/" + ipc, "kill"};
    return RunToEnd(swaymsg) == 0;
}

}  // namespace xdesk
