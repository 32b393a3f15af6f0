// The desk's servers, and what the user sees of it: windows, their places, shapes and pixels.
// The user's hands (pointer, keyboard, requests to the window manager) are in desk_input.cpp.
#include "tests/support/desk.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/shape.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "tests/support/own_errors.h"
#include "tests/support/x_windows.h"

namespace xdesk {

namespace {

// The margins go into the config as pixel counts, and openbox takes them off its work area, which
// WorkArea then reads back.
std::string OpenboxConfig(const Margins& m) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <resistance><strength>0</strength><screen_edge_strength>0</screen_edge_strength></resistance>
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <margins><top>)" +
           std::to_string(m.top) + "</top><bottom>" + std::to_string(m.bottom) + "</bottom><left>" +
           std::to_string(m.left) + "</left><right>" + std::to_string(m.right) +
           R"(</right></margins>
  <dock><noStrut>yes</noStrut></dock>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
)";
}

// The display number Xvfb writes on the descriptor once it listens.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    pollfd p{fd, POLLIN, 0};
    char c;
    // The patience applies to each byte, not to the whole number. The loop also ends at end of
    // file, which comes once no process holds the pipe's write end, so a server that dies early
    // yields an empty string without a full wait.
    while (poll(&p, 1, static_cast<int>(kPatience.count())) > 0 && read(fd, &c, 1) == 1 &&
           c != '\n')
        number += c;
    return number;
}

}  // namespace

Desk::~Desk() {
    Stop();
}

// Safe to run twice, as when StopServer is followed by the destructor. The desk's connection
// closes first, while its server still runs, because Xlib's default answer to a broken connection
// is to end the process. The compositor and the window manager, clients of the same server, go
// before it as well.
void Desk::Stop() {
    if (m_display) {
        XCloseDisplay(m_display);
        DisownErrorsOf(m_display);
    }
    m_display = nullptr;
    // The window and the selection ownership belonged to the connection just closed, so neither
    // may be carried over to another one.
    m_timeWindow = 0;
    m_ownsSelection = false;
    m_compositor.Stop();
    m_wm.Stop();
    m_server.Stop();
}

std::string Desk::Start(const Margins& margins) {
    const std::string error = StartServer();
    return error.empty() ? StartWindowManager(margins) : error;
}

std::string Desk::StartBare() {
    return StartServer();
}

std::string Desk::AddWindowManager(const Margins& margins) {
    if (!m_display) return "no server";
    // The check is on a running process, so a window manager that has ended can be followed by
    // another on the same server.
    if (m_wm.Running()) return "a window manager runs already";
    return StartWindowManager(margins);
}

// Leaves m_display open and m_name set on success. The order matters: the server reports its
// number through the pipe, the connection is made with that number, and the monitors are set last,
// before a window manager looks at the screen.
std::string Desk::StartServer() {
    m_dir = std::make_unique<TempDir>();
    if (m_dir->Path().empty()) return "no temporary directory";
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    Child::Options server;
    const std::string size =
        std::to_string(m_screen.size.x) + "x" + std::to_string(m_screen.size.y) + "x24";
    server.argv = {"Xvfb",      "-displayfd", std::to_string(fds[1]), "-screen", "0", size,
                   "-nolisten", "tcp"};
    // Monitors set on the server are lost when it resets, as it does when its last client goes.
    if (!m_screen.monitors.empty()) server.argv.push_back("-noreset");
    if (!m_screen.sharedMemory) server.argv.insert(server.argv.end(), {"-extension", "MIT-SHM"});
    server.stderrPath = m_dir->File("xvfb.log");
    // The child has to inherit this descriptor under the same number, since that number is already
    // in its command line.
    server.keepFd = fds[1];
    m_server = Child(server);
    // This process's copy of the write end must go before the read below. While it stayed open,
    // the pipe would never reach end of file, and a failed server would be noticed only when the
    // poll timed out.
    close(fds[1]);
    const std::string number = m_server.Started() ? ReadDisplayNumber(fds[0]) : "";
    close(fds[0]);
    if (number.empty()) return "Xvfb did not start: " + ReadFile(server.stderrPath);
    m_name = ":" + number;

    m_display = XOpenDisplay(m_name.c_str());
    if (!m_display) return "cannot connect to Xvfb at " + m_name;
    OwnErrorsOf(m_display);
    int event, error, major, minor;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor) ||
        !XShapeQueryExtension(m_display, &event, &error))
        return "Xvfb lacks XTest or XShape";
    return SetMonitors();
}

// As `xrandr --setmonitor` does: monitors of no output, named WRISTSIM-<n>.
std::string Desk::SetMonitors() {
    if (m_screen.monitors.empty()) return "";
    int event, error, major = 0, minor = 0;
    // Monitors that clients can set came with RandR 1.5, so 1.4 is refused while 1.5 and any 2.x
    // pass.
    if (!XRRQueryExtension(m_display, &event, &error) ||
        !XRRQueryVersion(m_display, &major, &minor) || major < 1 || (major == 1 && minor < 5))
        return "Xvfb lacks RandR 1.5";
    for (size_t i = 0; i < m_screen.monitors.size(); ++i) {
        const Monitor& m = m_screen.monitors[i];
        XRRMonitorInfo* info = XRRAllocateMonitor(m_display, 0);
        if (!info) return "no memory for a monitor";
        info->name = Intern(("WRISTSIM-" + std::to_string(i)).c_str());
        info->primary = m.primary;
        info->x = m.area.x;
        info->y = m.area.y;
        info->width = m.area.width;
        info->height = m.area.height;
        // Pixels to millimetres in whole numbers: 25.4 / 96 is 254 / 960, multiplied first to keep
        // precision. A width of 1920 gives 508, and 1024 gives 270, rounded down.
        info->mwidth = m.area.width * 254 / 960;  // at 96 dots an inch
        info->mheight = m.area.height * 254 / 960;
        XRRSetMonitor(m_display, DefaultRootWindow(m_display), info);
        XRRFreeMonitors(info);
    }
    // Waits until the server has handled every monitor request, so that the layout is complete
    // before anyone else connects.
    XSync(m_display, False);
    return "";
}

std::string Desk::StartWindowManager(const Margins& margins) {
    const std::string config = m_dir->File("rc.xml");
    if (!WriteFile(config, OpenboxConfig(margins))) return "cannot write " + config;
    Child::Options wm;
    wm.argv = {"openbox", "--sm-disable", "--config-file", config};
    // The folders all lie in the desk's temporary directory, which keeps the user's own openbox
    // settings and caches out of the tests.
    wm.env.Set("DISPLAY", m_name)
        .Set("XDG_CONFIG_HOME", m_dir->File("config"))
        .Set("XDG_CACHE_HOME", m_dir->File("cache"))
        .Set("XDG_DATA_HOME", m_dir->File("data"));
    wm.stderrPath = m_dir->File("wm.log");
    m_wm = Child(wm);
    // Openbox sets the work area once it manages the screen; before that the desk is not
    // what the tests assume.
    const bool up = WaitUntil([&] {
        // A process that has ended stops the wait at once; the check after the wait tells this
        // case from success by asking Running again.
        if (!m_wm.Running()) return true;
        Window root = DefaultRootWindow(m_display);
        return !CardinalList(root, "_NET_SUPPORTING_WM_CHECK", "WINDOW").empty() &&
               WorkArea().width > 0;
    });
    if (!m_wm.Running() || !up || !WindowManagerTakesWindows())
        return "openbox did not come up: " + WindowManagerLog();
    return "";
}

// Openbox names itself and sets the work area before its event loop runs, and a window
// asked to be mapped in between is, now and then, never mapped at all. The desk is up once a
// window of its own has been managed (asked again while it is not) and is gone again.
bool Desk::WindowManagerTakesWindows() {
    Window root = DefaultRootWindow(m_display);
    XSetWindowAttributes a{};
    const Window probe = XCreateWindow(m_display, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, 0, &a);
    // Two waits are nested: the inner one gives each map request half a second, and the outer one
    // repeats the request until its own patience runs out. Repeating does no harm, as mapping a
    // window that is already mapped has no effect.
    const bool managed = WaitUntil([&] {
        XMapWindow(m_display, probe);
        XFlush(m_display);
        return WaitUntil([&] { return m_wm.Running() && IsShown(probe); },
                         std::chrono::milliseconds(500));
    });
    XDestroyWindow(m_display, probe);
    XSync(m_display, False);
    // The probe must also leave the client list, or a test's first call of Clients could still
    // find it.
    const bool gone = WaitUntil([&] {
        const auto list = CardinalList(root, "_NET_CLIENT_LIST", "WINDOW");
        return std::find(list.begin(), list.end(), probe) == list.end();
    });
    return managed && gone;
}

unsigned long Desk::Intern(const char* name) {
    return XInternAtom(m_display, name, False);
}

// Reads a property of 32-bit items, whatever its type: windows as well as cardinals. The result is
// empty when the window is gone, the property is missing, or its type or format differs, so
// callers check the size before indexing. At most 4096 items are read.
std::vector<unsigned long> Desk::CardinalList(unsigned long window, const char* property,
                                              const char* type) {
    ::Atom actual;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(m_display, window, Intern(property), 0, 4096, False, Intern(type),
                           &actual, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* v = reinterpret_cast<const unsigned long*>(data);  // longs on 32-bit data
        values.assign(v, v + count);
    }
    if (data) XFree(data);
    return values;
}

// The property holds four numbers for each desktop, and the first four are used. With a top margin
// of 20 on a 1024 x 768 screen they are 0, 20, 1024, 748. StartWindowManager relies on the zero
// width returned while the property is not there yet.
Rect Desk::WorkArea() {
    const auto v = CardinalList(DefaultRootWindow(m_display), "_NET_WORKAREA", "CARDINAL");
    if (v.size() < 4) return Rect();
    return Rect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                static_cast<int>(v[3])};
}

std::vector<unsigned long> Desk::Clients() {
    const Window root = DefaultRootWindow(m_display);
    if (m_wm.Started()) return CardinalList(root, "_NET_CLIENT_LIST", "WINDOW");
    const std::vector<Window> children = ChildrenOf(m_display, root);
    return {children.begin(), children.end()};
}

bool Desk::IsShown(unsigned long window) {
    // After StopServer nothing shows.
    return m_display && Viewable(m_display, window);
}

// Clients that set no process id are passed over, and when a process has several windows shown,
// the first in the order of Clients is returned.
unsigned long Desk::ClientOf(int pid) {
    for (unsigned long w : Clients()) {
        const auto p = CardinalList(w, "_NET_WM_PID", "CARDINAL");
        if (!p.empty() && static_cast<int>(p[0]) == pid && IsShown(w)) return w;
    }
    return 0;
}

unsigned long Desk::ClientTitled(const std::string& title, unsigned long except) {
    for (unsigned long w : Clients()) {
        if (w == except) continue;
        XTextProperty text{};
        std::string name;
        // The second call runs only when the window has no _NET_WM_NAME. Either way the bytes are
        // compared as they stand, without converting the text's encoding.
        if (XGetTextProperty(m_display, w, &text, Intern("_NET_WM_NAME")) ||
            XGetWMName(m_display, w, &text)) {
            if (text.value) name.assign(reinterpret_cast<char*>(text.value), text.nitems);
        }
        if (text.value) XFree(text.value);
        if (name == title && IsShown(w)) return w;
    }
    return 0;
}

unsigned long Desk::ClientSized(Point size) {
    for (unsigned long w : Clients())
        if (IsShown(w) && Size(w) == size) return w;
    return 0;
}

unsigned long Desk::WaitForClientTitled(const std::string& title, unsigned long except) {
    unsigned long w = 0;
    // The assignment inside the condition keeps the window found by the successful try, so no
    // second search is needed; after a timeout w is still 0.
    WaitUntil([&] { return (w = ClientTitled(title, except)) != 0; });
    return w;
}

unsigned long Desk::WaitForClientSized(Point size) {
    unsigned long w = 0;
    WaitUntil([&] { return (w = ClientSized(size)) != 0; });
    return w;
}

Point Desk::Origin(unsigned long window) {
    return RootOrigin(m_display, window);
}

// When the window is gone the request fails and the zeroed structure gives a size of 0 x 0, from
// which GrabWindow makes an all-black image.
Point Desk::Size(unsigned long window) {
    XWindowAttributes a{};
    XGetWindowAttributes(m_display, window, &a);
    return {a.width, a.height};
}

// A window that was never given a shape still reports its default region as a rectangle; an empty
// list means an empty shape or a failed request.
std::vector<Rect> Desk::Shape(unsigned long window, bool input) {
    int count = 0, ordering = 0;
    XRectangle* r = XShapeGetRectangles(m_display, window, input ? ShapeInput : ShapeBounding,
                                        &count, &ordering);
    std::vector<Rect> rects;
    for (int i = 0; i < count; ++i)
        rects.push_back({r[i].x, r[i].y, r[i].width, r[i].height});
    if (r) XFree(r);
    return rects;
}

Image Desk::Grab(const Rect& r) {
    const int screen = DefaultScreen(m_display);
    return GrabFrom(DefaultRootWindow(m_display), r, DisplayWidth(m_display, screen),
                    DisplayHeight(m_display, screen));
}

Image Desk::GrabWindow(unsigned long window, const Rect& r) {
    const Point size = Size(window);
    return GrabFrom(window, r, size.x, size.y);
}

// The part of the rectangle inside the drawable's width and height; black elsewhere.
Image Desk::GrabFrom(unsigned long drawable, const Rect& r, int width, int height) {
    Image out(r.width, r.height);
    // The server refuses an XGetImage that reaches outside the screen or window, so the rectangle
    // is clipped first. For r = {-10, 5, 30, 20} on a 1024 x 768 screen, x runs from 0 to 20 and y
    // from 5 to 25, and the image keeps its 30 x 20 size with ten black columns at the left.
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.width, width), y1 = std::min(r.y + r.height, height);
    if (x0 >= x1 || y0 >= y1) return out;
    XImage* img = XGetImage(m_display, drawable, x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap);
    if (!img) return out;
    // x and y are the drawable's coordinates; the output counts from r's corner and the fetched
    // image from the clipped one. In the example above, drawable pixel (0, 5) is (0, 0) in img and
    // (10, 0) in out. The mask drops any bits above the 24 of colour, such as the alpha of a
    // 32-bit window.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            out.At(x - r.x, y - r.y) = XGetPixel(img, x - x0, y - y0) & 0xFFFFFFu;
    XDestroyImage(img);
    return out;
}

}  // namespace xdesk
