// The compositor desk's servers, and the user's eyes and hands at its output. X clients on
// Xwayland are in compositor_desk_x.cpp, the search of the output in compositor_desk_find.cpp.
#include "tests/support/compositor_desk.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace xdesk {

namespace {

constexpr Point kBeside{64, 64};

// Nothing moves or fades, the screen never blanks or locks, and only the background shows.
std::string WestonIni() {
    char colour[16];
    std::snprintf(colour, sizeof colour, "0xff%06x", CompositorDesk::Background());
    return std::string("[core]\nidle-time=0\nrequire-input=false\n\n[shell]\nbackground-color=") +
           colour +
           "\npanel-position=none\nlocking=false\nanimation=none\nstartup-animation=none\n"
           "close-animation=none\nfocus-animation=none\nallow-zap=false\n";
}

constexpr const char* kCursorTheme = "invisible";

// Weston draws the pointer into the output, where a look at the screen would see it over
// the window under test. A cursor theme of one transparent pixel for every name the
// programs ask for keeps the output what the windows show: weston's own shell, Xwayland's
// windows (libX11 takes font cursors from the theme) and Wayland clients alike.
bool WriteInvisibleCursors(const std::string& path) {
    const std::string dir = path + "/" + kCursorTheme + "/cursors";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) return false;
    // An Xcursor file: its header, one table entry, one image of 1 x 1 at nominal size 24.
    const uint32_t words[] = {0x72756358u, 16,          0x10000, 1,  // "Xcur", 1 entry
                              0xFFFD0002u, 24,          28,          // an image, at 28
                              36,          0xFFFD0002u, 24,      1, 1,
                              1,           0,           0,       0, 0};  // 1 x 1, clear
    const std::string file(reinterpret_cast<const char*>(words), sizeof words);
    for (const char* name : {"left_ptr", "default",    "arrow",     "top_left_arrow", "fleur",
                             "move",     "all-scroll", "size_all",  "grabbing",       "hand1",
                             "hand2",    "pointer",    "xterm",     "text",           "watch",
                             "wait",     "progress",   "crosshair", "not-allowed",    "X_cursor"})
        if (!WriteFile(dir + "/" + name, file)) return false;
    return true;
}

// The display number in weston's line "xserver listening on display :N", or empty.
std::string ListeningDisplay(const std::string& log) {
    const std::string mark = "xserver listening on display ";
    const size_t at = log.find(mark);
    if (at == std::string::npos) return "";
    const size_t end = log.find_first_of("\r\n", at);
    if (end == std::string::npos) return "";  // the line is still being written
    return log.substr(at + mark.size(), end - at - mark.size());
}

}  // namespace

CompositorDesk::CompositorDesk(int scale, Compositor which)
    : m_which(which),
      m_scale(scale),
      m_pixels(scale == 1 ? OutputSize() : Point{640 * scale, 400 * scale}) {}

CompositorDesk::CompositorDesk(int scale, Compositor which, int fraction120)
    : CompositorDesk(scale, which) {
    m_fraction120 = fraction120;
    if (fraction120 > 0) m_pixels = {1200, 768};
}

const char* CompositorDesk::Name() const {
    return m_which == Compositor::Sway     ? "sway"
           : m_which == Compositor::Mutter ? "mutter"
           : m_which == Compositor::Kwin   ? "kwin_wayland"
                                           : "weston";
}

CompositorDesk::~CompositorDesk() {
    Stop();
}

std::string CompositorDesk::Start() {
    // Room beside the output, for the pointer to come in from.
    m_outer.SetScreen({Pixels() + kBeside, {}});
    std::string error = m_outer.StartBare();
    if (!error.empty()) return "the outer server: " + error;
    error = PrepareFolder();
    if (error.empty())
        error = m_which == Compositor::Sway     ? StartSway()
                : m_which == Compositor::Mutter ? StartMutter()
                : m_which == Compositor::Kwin   ? StartKwin()
                                                : StartWeston();
    if (error.empty() && m_which != Compositor::Sway) error = ConnectToXwayland();
    if (error.empty() && (m_which == Compositor::Mutter || m_which == Compositor::Kwin))
        CoverMutterBackground();
    if (!error.empty()) return error + "\n" + Name() + "'s log:\n" + Log();
    // Weston's X11 back end follows the pointer from its entering the output's window on:
    // where the pointer was inside from the start, no move would reach it.
    m_outer.MoveTo(m_output + Pixels() + kBeside - Point{1, 1});
    MoveTo(Pixels() - Point{1, 1});
    if (!WaitUntil([&] { return ShowsBackground(); })) {
        const Image middle = Grab({Pixels().x / 2, Pixels().y / 2, 1, 1});
        char seen[64];
        std::snprintf(seen, sizeof seen, "#%06x at (%d, %d)", middle.At(0, 0), m_output.x,
                      m_output.y);
        return std::string("the output never showed the background; its middle shows ") + seen +
               "\n" + Name() + "'s log:\n" + Log();
    }
    return "";
}

// The desk's folder: the compositor's runtime directory and the clear cursors.
std::string CompositorDesk::PrepareFolder() {
    m_dir = std::make_unique<TempDir>();
    if (m_dir->Path().empty()) return "no temporary directory";
    m_runtime = m_dir->File("runtime");
    if (mkdir(m_runtime.c_str(), 0700) != 0) return "cannot make " + m_runtime;
    m_cursors = m_dir->File("icons");
    if (!WriteInvisibleCursors(m_cursors)) return "cannot write the cursors in " + m_cursors;
    return "";
}

std::string CompositorDesk::StartWeston() {
    const std::string ini = m_dir->File("weston.ini");
    if (!WriteFile(ini, WestonIni())) return "cannot write " + ini;
    m_socket = "wristsim-test-0";
    const Point size = Pixels();
    Child::Options weston;
    // The pixman renderer: exact pixels, and no GL emulated on the processor.
    weston.argv = {"weston",
                   "--backend=x11-backend.so",
                   "--use-pixman",
                   "--xwayland",
                   "--config=" + ini,
                   "--socket=" + m_socket,
                   "--scale=" + std::to_string(m_scale),
                   "--width=" + std::to_string(size.x / m_scale),
                   "--height=" + std::to_string(size.y / m_scale),
                   "--idle-time=0",
                   "--log=" + m_dir->File("weston.log")};
    weston.env = WithoutCursors();
    weston.env.Set("DISPLAY", m_outer.DisplayName())
        .Set("XDG_RUNTIME_DIR", m_runtime)
        .Set("XDG_CONFIG_HOME", m_dir->File("config"))
        .Unset("WAYLAND_DISPLAY")
        .Unset("WAYLAND_SOCKET");
    weston.stderrPath = m_dir->File("weston.stderr");
    m_compositor = Child(weston);
    if (!m_compositor.Started()) return "cannot run weston";
    const std::string error = FindOutput();
    if (!error.empty()) return error;
    WaitUntil([&] { return !m_compositor.Running() || !ListeningDisplay(Log()).empty(); });
    m_xName = ListeningDisplay(Log());
    if (m_xName.empty()) return "weston did not start Xwayland's display";
    return "";
}

// The compositor's window on the outer server is the output; it is up once that is mapped.
std::string CompositorDesk::FindOutput() {
    unsigned long window = 0;
    WaitUntil(
        [&] { return !m_compositor.Running() || (window = m_outer.ClientSized(Pixels())) != 0; });
    if (!window) return std::string(Name()) + " did not show its output on the outer server";
    m_output = m_outer.Origin(window);
    return "";
}

bool CompositorDesk::ShowsBackground() {
    const Point size = Pixels();
    const Image output = Grab({0, 0, size.x, size.y});
    for (const Point& p : {Point{0, 0}, Point{size.x - 1, 0}, Point{0, size.y - 1},
                           Point{size.x - 1, size.y - 1}, Point{size.x / 2, size.y / 2}})
        if (output.At(p.x, p.y) != Background()) return false;
    return true;
}

Environment CompositorDesk::WithoutCursors() const {
    Environment env;
    env.Set("XCURSOR_PATH", m_cursors).Set("XCURSOR_THEME", kCursorTheme).Unset("XCURSOR_SIZE");
    return env;
}

Environment CompositorDesk::XClientEnv() const {
    Environment env = WithoutCursors();
    env.Set("DISPLAY", m_xName).Unset("WAYLAND_DISPLAY").Unset("WAYLAND_SOCKET");
    return env;
}

Environment CompositorDesk::WaylandClientEnv() const {
    Environment env = WithoutCursors();
    env.Set("WAYLAND_DISPLAY", m_socket).Set("XDG_RUNTIME_DIR", m_runtime).Unset("DISPLAY");
    return env;
}

std::string CompositorDesk::Log() const {
    if (!m_dir) return "";
    return ReadFile(m_dir->File("weston.log")) +
           ReadFile(m_dir->File(Name() + std::string(".stderr")));
}

Image CompositorDesk::Grab(const Rect& r) {
    const Point size = Pixels();
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.width, size.x), y1 = std::min(r.y + r.height, size.y);
    if (x0 == r.x && y0 == r.y && x1 == r.x + r.width && y1 == r.y + r.height)
        return m_outer.Grab({m_output.x + r.x, m_output.y + r.y, r.width, r.height});
    Image out(r.width, r.height);
    if (x0 >= x1 || y0 >= y1) return out;
    const Image part = m_outer.Grab({m_output.x + x0, m_output.y + y0, x1 - x0, y1 - y0});
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            out.At(x - r.x, y - r.y) = part.At(x - x0, y - y0);
    return out;
}

void CompositorDesk::MoveTo(Point p) {
    m_outer.MoveTo(m_output + p);
}

void CompositorDesk::Button(bool down) {
    m_outer.Button(down);
}

void CompositorDesk::Click(Point p) {
    MoveTo(p);
    Button(true);
    Button(false);
}

bool CompositorDesk::Key(const std::string& keysym) {
    return m_outer.Key(keysym);
}

bool CompositorDesk::CloseFocused() {
    switch (m_which) {
        case Compositor::Sway:
            return CloseSwayFocused();
        case Compositor::Mutter:  // their window managers' close, by default
        case Compositor::Kwin:
            return m_outer.Key("F4", {"Alt_L"});
        case Compositor::Weston:
            break;
    }
    return false;
}

}  // namespace xdesk
