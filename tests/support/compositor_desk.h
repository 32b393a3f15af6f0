// A private desktop under a compositing window manager, for tests of what a program shows
// there: weston (or sway, compositor_desk_sway.cpp, mutter, compositor_desk_mutter.cpp, or kwin,
// compositor_desk_kwin.cpp) on its X11 back end, inside an Xvfb of its own, with Xwayland for X
// clients.
//
// CompositorDesk::Start runs the outer Xvfb (bare), weston in it with a config of our own in
// a temporary directory (one output of OutputSize(), a plain Background() colour, no panel,
// no animations, no idle blanking or lock) and its Wayland socket named by us in a private
// runtime directory (mode 0700), and Xwayland. It returns once Xwayland's window manager runs
// and owns the compositing selection, and the output shows the background: an X client
// started then finds the compositor already there. Xwayland takes the first free display
// number from :0; the number is read from weston's log, never guessed.
//
// The user's side speaks in output coordinates: Grab reads the output (weston's window on the
// outer server), MoveTo, Button and Click play the mouse into it through XTest on the outer
// server. Weston draws the pointer into the output, where a grab would see it: the desk and
// its clients' environments name a cursor theme of its own whose every cursor is clear. X clients
// are found on Xwayland (ClientOf), where a window's origin on the root is its place on the output.
// A Wayland client has no X id: FindOnOutput searches the output for a picture it shows (its first
// frame, say) and gives where it is. A window beneath, for presses beside a window to land on, is
// an X window of the desk's own (AddWindow) or a Wayland client of its own (AddWaylandWindow), the
// one kind on every desk. Everything is ended when the desk goes. One thread at a time
// uses a desk.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/desk.h"
#include "tests/support/image.h"
#include "tests/support/process.h"

struct _XDisplay;  // Xlib's Display

namespace xdesk {

enum class Compositor { Weston, Sway, Mutter, Kwin };

class CompositorDesk {
public:
    // scale: the output's; at 2 the output is 640 x 400 of its units, 1280 x 800 pixels.
    explicit CompositorDesk(int scale = 1, Compositor which = Compositor::Weston);
    // kwin's output at the fractional scale fraction120 / 120 (1.5: 180), 1200 x 768 pixels;
    // scale is then the whole block side a client draws each of its pixels as there.
    CompositorDesk(int scale, Compositor which, int fraction120);
    ~CompositorDesk();
    // An empty string when all is up, or what failed (weston's log with it).
    std::string Start();

    // The output's size in pixels at scale 1; Pixels() is the desk's own at its scale.
    static constexpr Point OutputSize() { return {1024, 768}; }
    Point Pixels() const { return m_pixels; }
    int Scale() const { return m_scale; }
    static constexpr uint32_t Background() { return 0x204060; }
    // Xwayland's display (":N") and the Wayland socket's name in RuntimeDir().
    const std::string& XDisplayName() const { return m_xName; }
    const std::string& WaylandDisplay() const { return m_socket; }
    const std::string& RuntimeDir() const { return m_runtime; }
    // What an X client is started with: DISPLAY for Xwayland, no Wayland socket.
    Environment XClientEnv() const;
    // What a Wayland client is started with: the socket and its runtime directory, no DISPLAY.
    Environment WaylandClientEnv() const;
    std::string Log() const;   // the compositor's
    const char* Name() const;  // the compositor's program

    // What the output shows in the rectangle (output coordinates); black outside it.
    Image Grab(const Rect& r);
    void MoveTo(Point output);
    void Button(bool down);
    void Click(Point output);  // move there, press, release
    // A key pressed and released by its X keysym name, into whatever has the keyboard.
    bool Key(const std::string& keysym);
    // Asks the window with the keyboard to close, as the user would through the compositor
    // (sway's kill, mutter's and kwin's Alt+F4); false where the desk's compositor has no way to: weston
    // 10's desktop shell only kills a client (mod+K, SIGKILL), and asks none to close.
    bool CloseFocused();
    // Ends the compositor (and Xwayland with it) under its clients.
    void StopCompositor() { Stop(); }

    // (compositor_desk_x.cpp) X clients on Xwayland. A top-level window of the process
    // (_NET_WM_PID), looked for below weston's frames too; 0 when none is mapped.
    unsigned long ClientOf(int pid);
    Point Origin(unsigned long window);  // on the output
    Point Size(unsigned long window);
    int Depth(unsigned long window);
    // A window of our own on Xwayland, of one colour, placed at r (as the program asked) and
    // shown; 0 when it does not show on the output within patience.
    unsigned long AddWindow(const Rect& r, uint32_t rgb);
    // The presses that window has been given since the last call (none is waited for).
    int PressesOn(unsigned long window);

    // (compositor_desk_wayland.cpp) A Wayland client of the desk's own (wayland_beneath.c),
    // maximized (tiled, on sway) over the output in one colour; null, and *error, when it does
    // not show over the whole output within patience. Ended when the handle goes.
    class WaylandWindow;
    std::unique_ptr<WaylandWindow> AddWaylandWindow(uint32_t rgb, std::string* error);

    // (compositor_desk_find.cpp) Where on the output `want` shows inside `mask` (both of the
    // mask's size), its top-left corner; false when it shows nowhere in full.
    bool FindOnOutput(const Image& want, const PixelSet& mask, Point* at);

private:
    void Stop();
    std::string PrepareFolder();
    std::string StartWeston();
    // (compositor_desk_sway.cpp) sway as sway_user.h runs it; with no Xwayland (XDisplayName()
    // is empty, and no X client can be found or added).
    std::string StartSway();
    // (compositor_desk_mutter.cpp) mutter nested, with Xwayland, its shaded background
    // covered by a desktop window of the desk's own colour.
    std::string StartMutter();
    void CoverMutterBackground();  // kwin's black desktop too
    // (compositor_desk_kwin.cpp) kwin_wayland nested, with Xwayland.
    std::string StartKwin();
    // Waits for the compositor's output on the outer server; an error, or empty.
    std::string FindOutput();
    Environment WithoutCursors() const;
    std::string ConnectToXwayland();
    bool ShowsBackground();
    bool Shown(unsigned long window);

    bool CloseSwayFocused();  // (compositor_desk_sway.cpp) through swaymsg
    Desk m_outer;
    std::unique_ptr<TempDir> m_dir;
    std::string m_runtime, m_socket, m_xName, m_cursors;
    Compositor m_which;
    Child m_compositor;
    int m_scale;
    int m_fraction120 = 0;  // kwin's output scale in 120ths where it is not m_scale
    Point m_pixels;
    Point m_output;                // the corner of the output's window on the outer server
    _XDisplay* m_inner = nullptr;  // Xwayland
};

// The presses a window of the desk's own has been given, as it writes them on its stdout.
class CompositorDesk::WaylandWindow {
public:
    // Runs it with the environment, in the colour.
    WaylandWindow(uint32_t rgb, const Environment& env);
    Child& Process() { return m_process; }
    std::string Stderr() const { return ReadFile(m_dir.File("stderr")); }
    int Presses();  // since the last call (none is waited for)

private:
    TempDir m_dir;
    Child m_process;
    int m_taken = 0;
};

}  // namespace xdesk
