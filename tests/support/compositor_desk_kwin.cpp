// The compositor desk's kwin: kwin_wayland on its X11 windowed back end, one output of the desk's
// size and scale (--width and --height in its units, --scale), QPainter's compositing (exact
// pixels, no GL emulated on the processor), under a D-Bus session of its own (dbus-run-session),
// with Xwayland. Its settings are ours, in a private XDG_CONFIG_HOME: nothing animates, no screen
// edge or effect answers the pointer, no window snaps. Alone, kwin draws a black desktop; a
// desktop window of the desk's colour on Xwayland covers it, as on mutter.
//
// The installed binary carries a file capability, which a process that may not gain it cannot
// exec: the desk runs a plain copy of it from its folder. Kwin names its Xwayland display to the
// programs it starts once Xwayland is up, so the desk has it start one that writes it down.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/support/compositor_desk.h"

namespace xdesk {

namespace {

constexpr const char* kClearTheme = "invisible";  // the desk's (compositor_desk.cpp)

// Kwin's settings: the effects that fade, scale or slide a window in or out off (the rest have
// no length, kdeglobals' factor), no hot corner or edge, and a window dragged goes where the
// pointer takes it, never snapped to the output's edges or to other windows.
constexpr const char* kKwinrc = R"([Plugins]
kwin4_effect_fadeEnabled=false
kwin4_effect_scaleEnabled=false
kwin4_effect_loginEnabled=false
kwin4_effect_logoutEnabled=false
kwin4_effect_fadingpopupsEnabled=false
kwin4_effect_morphingpopupsEnabled=false
kwin4_effect_squashEnabled=false
kwin4_effect_maximizeEnabled=false
kwin4_effect_dialogparentEnabled=false
kwin4_effect_frozenappEnabled=false
kwin4_effect_windowapertureEnabled=false
kwin4_effect_fullscreenEnabled=false
slidingpopupsEnabled=false
overviewEnabled=false
windowviewEnabled=false
desktopgridEnabled=false
outputlocatorEnabled=false
screenedgeEnabled=false

[ElectricBorders]
Top=None
Bottom=None
Left=None
Right=None
TopLeft=None
TopRight=None
BottomLeft=None
BottomRight=None

[TouchEdges]
Top=None
Bottom=None
Left=None
Right=None

[Effect-overview]
BorderActivate=9

[Windows]
BorderSnapZone=0
WindowSnapZone=0
CenterSnapZone=0
)";

// The settings kwin and the KDE frameworks read: kwin's, animations of no length, the clear
// cursors.
bool WriteKwinConfig(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) return false;
    return WriteFile(dir + "/kwinrc", kKwinrc) &&
           WriteFile(dir + "/kdeglobals", "[KDE]\nAnimationDurationFactor=0\n") &&
           WriteFile(dir + "/kcminputrc",
                     std::string("[Mouse]\ncursorTheme=") + kClearTheme + "\n");
}

// The program on PATH, or empty.
std::string OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin";
    for (size_t start = 0; start <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string file = dirs.substr(start, end - start) + "/" + name;
        if (access(file.c_str(), X_OK) == 0) return file;
        start = end + 1;
    }
    return "";
}

// The first line of the file once it is whole, or empty.
std::string FirstLine(const std::string& path) {
    const std::string text = ReadFile(path);
    const size_t end = text.find('\n');
    return end == std::string::npos ? "" : text.substr(0, end);
}

}  // namespace

std::string CompositorDesk::StartKwin() {
    const std::string installed = OnPath("kwin_wayland");
    if (installed.empty()) return "no kwin_wayland on PATH";
    // copy_file copies the bytes and the mode, not the capability (an extended attribute).
    const std::string copy = m_dir->File("kwin_wayland");
    std::error_code error;
    if (!std::filesystem::copy_file(installed, copy, error))
        return "cannot copy " + installed + ": " + error.message();
    if (!WriteKwinConfig(m_dir->File("config"))) return "cannot write kwin's settings";
    m_socket = "wristsim-test-0";
    const Point size = Pixels();
    const std::string xFile = m_dir->File("xwayland"), written = xFile + ".part";
    // In kwin's units, the output's pixels over its scale.
    const int units120 = m_fraction120 > 0 ? m_fraction120 : 120 * m_scale;
    char scale[16];
    std::snprintf(scale, sizeof scale, "%g", units120 / 120.0);
    Child::Options kwin;
    kwin.argv = {"dbus-run-session",
                 "--",
                 copy,
                 "--x11-display",
                 m_outer.DisplayName(),
                 "--socket",
                 m_socket,
                 "--width",
                 std::to_string(size.x * 120 / units120),
                 "--height",
                 std::to_string(size.y * 120 / units120),
                 "--scale",
                 scale,
                 "--xwayland",
                 "--no-lockscreen",
                 "--no-kactivities",
                 "sh -c 'echo \"$DISPLAY\" >" + written + " && mv " + written + " " + xFile + "'"};
    kwin.env = WithoutCursors();
    kwin.env.Set("DISPLAY", m_outer.DisplayName())
        .Set("XDG_RUNTIME_DIR", m_runtime)
        .Set("XDG_CONFIG_HOME", m_dir->File("config"))
        .Set("HOME", m_dir->Path())
        .Set("KWIN_COMPOSE", "Q")
        .Unset("WAYLAND_DISPLAY")
        .Unset("WAYLAND_SOCKET")
        .Unset("DBUS_SESSION_BUS_ADDRESS");
    kwin.stderrPath = m_dir->File(Name() + std::string(".stderr"));
    m_compositor = Child(kwin);
    if (!m_compositor.Started()) return "cannot run kwin_wayland";
    const std::string found = FindOutput();
    if (!found.empty()) return found;
    WaitUntil([&] { return !m_compositor.Running() || !FirstLine(xFile).empty(); });
    m_xName = FirstLine(xFile);
    if (m_xName.empty()) return "kwin_wayland named no Xwayland display";
    return "";
}

}  // namespace xdesk
