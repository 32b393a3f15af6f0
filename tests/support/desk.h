// A private desktop for tests on a real X server, and the user sitting at it.
//
// Desk::Start runs Xvfb (one 1024 x 768 screen of depth 24 unless SetScreen says otherwise, with
// its monitors, a free display number that the
// server picks itself and reports through -displayfd, no TCP) and openbox on it with a config
// of our own (no key or mouse bindings, no edge resistance, the given margins), and waits until
// the window manager has announced itself and its work area. StartBare runs Xvfb alone: windows
// stay where their programs put them, and no one acts on requests to the window manager (a
// move, a close). Everything is ended when the Desk goes.
//
// The Desk's own connection is the user's side: it finds top-level windows (through the window
// manager's client list, or among the root window's children when there is none), reads back
// what the screen or a window shows (XGetImage) and window shapes (XShape), and plays the mouse
// and keyboard through XTest. X errors on this connection (a window that has just gone, say)
// are ignored, never fatal; errors on the other connections of the process, such as those of
// a window layer under test, go to the handler that was there before. One thread at a time
// uses a Desk: one that plays the user while the program under test runs on another will do.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/image.h"
#include "tests/support/process.h"

struct _XDisplay;  // Xlib's Display

namespace xdesk {

struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The screen a desk's server makes: its size, and the RandR 1.5 monitors it is divided into
// (none: the one the server makes of its output), one of them primary or none.
struct Monitor {
    Rect area;
    bool primary = false;
};
struct Screen {
    Point size{1024, 768};
    std::vector<Monitor> monitors;
    // The server offers MIT-SHM (false: its clients' images go through the connection).
    bool sharedMemory = true;
};

class Desk {
public:
    ~Desk();
    // An empty string when all is up, or what failed.
    std::string Start(const Margins& margins = Margins());
    std::string StartBare();
    // The screen the next Start or StartBare makes (1024 x 768 without it).
    void SetScreen(const Screen& screen) { m_screen = screen; }
    // Starts the window manager on a desk started bare, as a session whose window manager
    // comes late (or comes back); an empty string once it manages windows.
    std::string AddWindowManager(const Margins& margins = Margins());
    const std::string& DisplayName() const { return m_name; }
    // Ends the server and the window manager, as a display lost under its clients; the desk
    // is of no further use (IsShown is false for every window).
    void StopServer() { Stop(); }

    // _NET_WORKAREA of the first desktop; a zero rectangle when there is none.
    Rect WorkArea();
    // The window manager's _NET_CLIENT_LIST; on a bare desk, the root window's children.
    std::vector<unsigned long> Clients();
    // A mapped client window of this process (_NET_WM_PID), or 0.
    unsigned long ClientOf(int pid);
    // A mapped client window titled so (_NET_WM_NAME, else WM_NAME), other than `except`, or 0.
    unsigned long ClientTitled(const std::string& title, unsigned long except = 0);
    // A mapped client window of this size, or 0.
    unsigned long ClientSized(Point size);
    // The same, once one shows; 0 when none does within patience.
    unsigned long WaitForClientTitled(const std::string& title, unsigned long except = 0);
    unsigned long WaitForClientSized(Point size);
    bool IsShown(unsigned long window);
    Point Origin(unsigned long window);  // top-left corner on the screen
    Point Size(unsigned long window);
    // The window's own shape (ShapeBounding or ShapeInput), in its own coordinates.
    std::vector<Rect> Shape(unsigned long window, bool input);
    // Whether the keyboard focus is on the window or inside it.
    bool HasFocus(unsigned long window);
    void SetFocus(unsigned long window);
    // Where the focus is and which window the window manager calls active, for a failure's
    // message: "focus on 0x.., active 0x..".
    std::string DescribeFocus();

    // What the screen shows in the rectangle (screen coordinates, inside the screen).
    Image Grab(const Rect& r);
    // What the window holds in the rectangle (its own coordinates, inside it).
    Image GrabWindow(unsigned long window, const Rect& r);

    void MoveTo(Point screen);
    void Button(bool down);
    void Click(Point screen);  // move there, press, release
    // Presses and releases the key of an X keysym name ("Return", "F1", "a"), with modifier
    // keysyms held around it ("Shift_L"); false when the keyboard has no such key.
    bool Key(const std::string& keysym, const std::vector<std::string>& held = {});
    // Presses (down) or releases the key alone; the server repeats a key held long enough.
    bool Hold(const std::string& keysym, bool down);
    // _NET_CLOSE_WINDOW to the root (the window manager's close), or WM_DELETE_WINDOW straight
    // to the window (what a window manager sends for it).
    void RequestClose(unsigned long window);
    void SendDeleteWindow(unsigned long window);

    // (desk_extra.cpp) Clicks at these points, one after the other, `gap` apart; with no gap
    // all of them reach the server in one batch, each press and release in the same
    // millisecond, as a script's clicks do.
    void ClickAll(const std::vector<Point>& points,
                  std::chrono::microseconds gap = std::chrono::microseconds(0));
    // Moves a top-level window as its user would (the window manager's frame with it).
    void MoveWindow(unsigned long window, Point topLeft);
    // The name of the pointer's current shape (XFixes): a cursor theme's name ("fleur",
    // "left_ptr") where the shape came from one, else empty.
    std::string CursorName();
    // The window's WM_CLASS: its instance name and its class name, each empty when unset.
    std::pair<std::string, std::string> WmClass(unsigned long window);
    // The window's icons as the window manager is given them (_NET_WM_ICON): 0xAARRGGBB.
    std::vector<Image> Icons(unsigned long window);
    // The server's resources (RESOURCE_MANAGER, as xrdb sets them: "Xft.dpi:\t192\n").
    void SetResources(const std::string& text);

    // (desk_life.cpp) What other programs do to a window: a task bar's minimise (the ICCCM
    // iconify request) and restore (_NET_ACTIVE_WINDOW from a pager), an unmap and map, and
    // XDestroyWindow (as `xdotool windowclose`).
    void Minimise(unsigned long window);
    void Restore(unsigned long window);
    void Unmap(unsigned long window);
    void Map(unsigned long window);
    void Destroy(unsigned long window);
    // The monitor of SetScreen's list at that index goes, as when its cable is pulled.
    void Unplug(size_t monitor);
    // The frame the window manager gave the window (_NET_FRAME_EXTENTS: left, right, top,
    // bottom), empty when it gave none.
    std::vector<unsigned long> FrameExtents(unsigned long window);

    // (desk_session.cpp) The desktop people run instead of openbox: a desk started bare
    // gets this window manager (its command line, DISPLAY set, a home of the desk's own, the
    // environment otherwise inherited), up once it has announced itself (an EWMH check
    // window) and managed a window; an empty string then, or what failed with its log.
    std::string AddSession(const std::vector<std::string>& argv);
    std::string WindowManagerLog() const;
    // A compositing manager on the desk (its command line, DISPLAY set),
    // up once it owns the compositing selection; an empty string then, or what failed. Stopped
    // (and the selection free again) by StopCompositor, or with the desk.
    std::string AddCompositor(const std::vector<std::string>& argv);
    void StopCompositor();
    bool CompositorRunning() { return m_compositor.Running(); }
    // The desk's own connection owns the compositing selection, or gives it up: an owner that
    // composites nothing, as a compositing manager whose compositing is suspended or broken.
    void OwnCompositingSelection(bool owned);
    bool OwnsCompositingSelection() const { return m_ownsSelection; }
    // A window of one colour under every other (a desktop window), covering r and shown; 0
    // when the screen does not show it within patience. Its presses are counted.
    unsigned long AddWindowBeneath(const Rect& r, uint32_t rgb);
    // The presses that window has been given since the last call (none is waited for).
    int PressesOn(unsigned long window);
    // The server's time now, for requests that window managers weigh by it.
    unsigned long ServerTime();

private:
    void Stop();
    std::string StartServer();
    std::string SetMonitors();
    std::string StartWindowManager(const Margins& margins);
    bool WindowManagerTakesWindows();
    unsigned long Intern(const char* name);
    // A client message of 32-bit data about `window`, sent to `to` for the event mask.
    void SendClientMessage(unsigned long to, long mask, unsigned long window, const char* type,
                           const std::vector<long>& data);
    std::vector<unsigned long> CardinalList(unsigned long window, const char* property,
                                            const char* type);
    Image GrabFrom(unsigned long drawable, const Rect& r, int width, int height);

    std::unique_ptr<TempDir> m_dir;
    Child m_server;
    Child m_wm;
    Child m_compositor;
    unsigned long m_timeWindow = 0;  // a window of the desk's own, for ServerTime
    bool m_ownsSelection = false;
    std::string m_name;
    Screen m_screen;
    _XDisplay* m_display = nullptr;
};

}  // namespace xdesk
