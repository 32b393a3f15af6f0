/*
 * Runs a private X server with openbox on it and lets tests look at and operate the windows there.
 * Start brings up Xvfb, then the connection, then the window manager, and has to succeed before
 * the other methods are used, since they work through the connection in m_display. Queries read
 * window properties, geometry, shapes and pixels; input goes in through XTest, followed by a sync
 * so that the server has handled it on return. X errors are ignored, so a query about a window
 * that has gone gives an empty, zero or false result.
 */
#include "tests/e2e/desk.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

namespace e2e {

namespace {

// The windows looked at belong to other programs and may go at any moment; asking after one
// that has gone is no failure of the test's.
int IgnoreError(::Display*, XErrorEvent*) {
    // Xlib ignores the value; returning at all is what matters, as its default handler ends the
    // process.
    return 0;
}

::Display* D(void* p) {
    return static_cast<::Display*>(p);
}

// The margins reduce the work area that openbox announces, which WorkArea reads back. The keyboard
// and mouse sections are empty so that openbox has no bindings of its own to take a test's input.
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
    // The patience applies to each byte, not to the whole number. A timeout, end of file or read
    // error ends the loop too, and an empty result tells Start that the server failed.
    while (poll(&p, 1, static_cast<int>(kPatience.count())) > 0 && read(fd, &c, 1) == 1 &&
           c != '\n')
        number += c;
    return number;
}

}  // namespace

Desk::~Desk() {
    Stop();
}

// The connection is closed while the server still runs, because Xlib ends the process when it
// finds its server gone. Clearing m_display makes a second call harmless, such as the destructor's
// after an explicit Stop.
void Desk::Stop() {
    if (m_display) XCloseDisplay(D(m_display));
    m_display = nullptr;
    m_wm.Stop();
    m_server.Stop();
}

// Returns an empty string on success and otherwise the reason. After a failure, whatever was
// already started stays until Stop.
std::string Desk::Start(const Margins& margins) {
    m_dir = std::make_unique<TempDir>();
    if (m_dir->Path().empty()) return "no temporary directory";
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    Child::Options server;
    // With -displayfd the server picks a free display number itself, so desks running side by side
    // do not collide.
    server.argv = {"Xvfb",      "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp"};
    server.stderrPath = m_dir->File("xvfb.log");
    server.keepFd = fds[1];
    m_server = Child(server);
    // With this copy of the write end closed, a server that dies shows as end of file at once
    // instead of as a timeout.
    close(fds[1]);
    const std::string number = m_server.Started() ? ReadDisplayNumber(fds[0]) : "";
    close(fds[0]);
    if (number.empty()) return "Xvfb did not start: " + ReadFile(server.stderrPath);
    m_name = ":" + number;

    XSetErrorHandler(IgnoreError);
    m_display = XOpenDisplay(m_name.c_str());
    if (!m_display) return "cannot connect to Xvfb at " + m_name;
    int event, error, major, minor;
    // XTest carries the simulated input, and XShape is what Shape asks.
    if (!XTestQueryExtension(D(m_display), &event, &error, &major, &minor) ||
        !XShapeQueryExtension(D(m_display), &event, &error))
        return "Xvfb lacks XTest or XShape";

    const std::string config = m_dir->File("rc.xml");
    if (!WriteFile(config, OpenboxConfig(margins))) return "cannot write " + config;
    Child::Options wm;
    wm.argv = {"openbox", "--sm-disable", "--config-file", config};
    // Directories of its own keep the user's openbox settings and cached state out of the test.
    wm.env.Set("DISPLAY", m_name)
        .Set("XDG_CONFIG_HOME", m_dir->File("config"))
        .Set("XDG_CACHE_HOME", m_dir->File("cache"))
        .Set("XDG_DATA_HOME", m_dir->File("data"));
    wm.stderrPath = m_dir->File("openbox.log");
    m_wm = Child(wm);
    return WaitForWindowManager();
}

std::string Desk::WaitForWindowManager() {
    // Openbox sets the work area once it manages the screen; before that the desk is not
    // what the tests assume.
    const bool up = WaitUntil([&] {
        // An openbox that has exited also ends the wait, to save the full timeout; the check after
        // the wait tells this from success.
        if (!m_wm.Running()) return true;
        Window root = DefaultRootWindow(D(m_display));
        return !CardinalList(root, "_NET_SUPPORTING_WM_CHECK", "WINDOW").empty() &&
               WorkArea().width > 0;
    });
    if (!m_wm.Running() || !up)
        return "openbox did not come up: " + ReadFile(m_dir->File("openbox.log"));
    return "";
}

// False means the atom is created if the server does not know it yet.
unsigned long Desk::Intern(const char* name) {
    return XInternAtom(D(m_display), name, False);
}

// Reads a property made of 32-bit items, window lists included. The result is empty if the
// property is missing, has another type or format, or the window has gone. At most 4096 items are
// read.
std::vector<unsigned long> Desk::CardinalList(unsigned long window, const char* property,
                                              const char* type) {
    ::Atom actual;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(D(m_display), window, Intern(property), 0, 4096, False, Intern(type),
                           &actual, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* v = reinterpret_cast<const unsigned long*>(data);  // longs on 32-bit data
        values.assign(v, v + count);
    }
    if (data) XFree(data);
    return values;
}

// The property holds x, y, width and height for each desktop, and the first four belong to the
// only one configured. With margins of 10 at the top and 30 at the left, the 1024 x 768 screen
// gives 30, 10, 994, 758.
Rect Desk::WorkArea() {
    const auto v = CardinalList(DefaultRootWindow(D(m_display)), "_NET_WORKAREA", "CARDINAL");
    if (v.size() < 4) return Rect();
    return Rect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                static_cast<int>(v[3])};
}

// The window manager maintains this list, so without one it is empty, and ClientOf and
// ClientTitled then find nothing.
std::vector<unsigned long> Desk::Clients() {
    return CardinalList(DefaultRootWindow(D(m_display)), "_NET_CLIENT_LIST", "WINDOW");
}

// IsViewable requires the window's ancestors to be mapped too, so a window inside a hidden frame
// does not count.
bool Desk::IsShown(unsigned long window) {
    XWindowAttributes a;
    return XGetWindowAttributes(D(m_display), window, &a) && a.map_state == IsViewable;
}

// Relies on the program having set _NET_WM_PID on its window. Returns 0 if no shown window
// matches.
unsigned long Desk::ClientOf(int pid) {
    for (unsigned long w : Clients()) {
        const auto p = CardinalList(w, "_NET_WM_PID", "CARDINAL");
        if (!p.empty() && static_cast<int>(p[0]) == pid && IsShown(w)) return w;
    }
    return 0;
}

unsigned long Desk::ClientTitled(const std::string& title) {
    for (unsigned long w : Clients()) {
        XTextProperty text{};
        std::string name;
        // The older WM_NAME is asked for only if _NET_WM_NAME is absent.
        if (XGetTextProperty(D(m_display), w, &text, Intern("_NET_WM_NAME")) ||
            XGetWMName(D(m_display), w, &text)) {
            if (text.value) name.assign(reinterpret_cast<char*>(text.value), text.nitems);
        }
        if (text.value) XFree(text.value);
        if (name == title && IsShown(w)) return w;
    }
    return 0;
}

// The top left corner of the window itself in root coordinates, not that of the frame a window
// manager puts around it.
Point Desk::Origin(unsigned long window) {
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(D(m_display), window, DefaultRootWindow(D(m_display)), 0, 0, &x, &y,
                          &child);
    return {x, y};
}

Point Desk::Size(unsigned long window) {
    XWindowAttributes a{};
    XGetWindowAttributes(D(m_display), window, &a);
    return {a.width, a.height};
}

// The rectangles are relative to the window. One that was never shaped reports a single rectangle
// of its full extent.
std::vector<Rect> Desk::Shape(unsigned long window, bool input) {
    int count = 0, ordering = 0;
    XRectangle* r = XShapeGetRectangles(D(m_display), window, input ? ShapeInput : ShapeBounding,
                                        &count, &ordering);
    std::vector<Rect> rects;
    for (int i = 0; i < count; ++i)
        rects.push_back({r[i].x, r[i].y, r[i].width, r[i].height});
    if (r) XFree(r);
    return rects;
}

// The focus may sit on a child of the window asked about, so this climbs from the focused window
// through its parents until it meets that window or the root.
bool Desk::HasFocus(unsigned long window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(D(m_display), &focus, &revert);
    const Window root = DefaultRootWindow(D(m_display));
    while (focus != 0 && focus != PointerRoot && focus != root) {
        if (focus == window) return true;
        Window r, parent, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(D(m_display), focus, &r, &parent, &children, &n)) return false;
        if (children) XFree(children);
        focus = parent;
    }
    return false;
}

void Desk::SetFocus(unsigned long window) {
    // The server refuses this for a window that is not viewable; the error is ignored and the
    // focus stays where it was.
    XSetInputFocus(D(m_display), window, RevertToPointerRoot, CurrentTime);
    XSync(D(m_display), False);
}

Image Desk::Grab(const Rect& r) {
    ::Display* d = D(m_display);
    Image out(r.width, r.height);
    const int sw = DisplayWidth(d, DefaultScreen(d)), sh = DisplayHeight(d, DefaultScreen(d));
    // XGetImage fails for an area that leaves the screen, so only the visible part is fetched. For
    // x = -10 and width 50, screen columns 0 to 39 land in image columns 10 to 49.
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.width, sw), y1 = std::min(r.y + r.height, sh);
    if (x0 >= x1 || y0 >= y1) return out;
    // Taken from the root window, so the picture includes whatever covers the area at that moment.
    XImage* img = XGetImage(d, DefaultRootWindow(d), x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap);
    if (!img) return out;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            out.At(x - r.x, y - r.y) = XGetPixel(img, x - x0, y - y0) & 0xFFFFFFu;
    XDestroyImage(img);
    return out;
}

void Desk::MoveTo(Point p) {
    XTestFakeMotionEvent(D(m_display), -1, p.x, p.y, CurrentTime);
    XSync(D(m_display), False);
}

void Desk::Button(bool down) {
    XTestFakeButtonEvent(D(m_display), 1, down ? True : False, CurrentTime);
    XSync(D(m_display), False);
}

void Desk::Click(Point p) {
    MoveTo(p);
    Button(true);
    Button(false);
}

// Takes keysym names such as "Escape". Shift is not implied: "A" and "a" are the same key, so a
// capital needs "Shift_L" among the held ones.
bool Desk::Key(const std::string& keysym, const std::vector<std::string>& held) {
    ::Display* d = D(m_display);
    auto code = [&](const std::string& name) {
        return XKeysymToKeycode(d, XStringToKeysym(name.c_str()));
    };
    std::vector<KeyCode> mods;
    for (const std::string& h : held)
        mods.push_back(code(h));
    const KeyCode key = code(keysym);
    // Unknown names and keys missing from the keyboard map give code 0; checking before the first
    // press leaves no modifier stuck down.
    if (key == 0 || std::count(mods.begin(), mods.end(), 0)) return false;
    for (KeyCode m : mods)
        XTestFakeKeyEvent(d, m, True, CurrentTime);
    XTestFakeKeyEvent(d, key, True, CurrentTime);
    XTestFakeKeyEvent(d, key, False, CurrentTime);
    for (auto m = mods.rbegin(); m != mods.rend(); ++m)
        XTestFakeKeyEvent(d, *m, False, CurrentTime);
    XSync(d, False);
    return true;
}

// Asks the window manager to close the window, so it needs one running; SendDeleteWindow goes to
// the program directly.
void Desk::RequestClose(unsigned long window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = Intern("_NET_CLOSE_WINDOW");
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2;  // from a pager, which window managers obey at once
    // The message goes to the root window with the masks under which a window manager listens
    // there.
    XSendEvent(D(m_display), DefaultRootWindow(D(m_display)), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(D(m_display), False);
}

void Desk::SendDeleteWindow(unsigned long window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = Intern("WM_PROTOCOLS");
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(Intern("WM_DELETE_WINDOW"));
    e.xclient.data.l[1] = CurrentTime;
    // With no event mask the event goes to the client that created the window.
    XSendEvent(D(m_display), window, False, NoEventMask, &e);
    XSync(D(m_display), False);
}

}  // namespace e2e
