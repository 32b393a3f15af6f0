// The seam between the window layer's core and a windowing system's back end, in plain types
// only: no header of the layer (CPoint, CRect, HCURSOR...) and none of a platform is included,
// so a back end's files can include this and their platform's headers (<X11/Xlib.h>,
// <windows.h>, <SDL.h>) side by side without their names colliding with the layer's. No name
// here is one that those headers define as a macro (CreateWindow, MessageBox, DrawText, None,
// True, Bool...).
//
// Who does what:
//   - the core (platform/window: CWnd, CDialog, CWinApp) owns each window's state: its surface
//     (the pixels), its shape, its invalid area, the hit code, the dialog rules and the routing
//     of events to the handlers. It implements Host, one per window.
//   - a back end owns native windows and the event queue. It implements Backend and Window, and
//     turns each native event, in the order they come, into one call of the window's Host.
//
// All calls run on the one user-interface thread. Which native event becomes which Host call,
// and what the window's handlers then get, is the one routing table at the top of
// platform/window/window_host.h.
//
// While a window's Enabled() is false (a modal box of the layer is up over it), the back end
// drops its presses and keys (they are not queued for later) and keeps painting it.
//
// Sizes and places: the core paints in its own pixels (a window's size, surface, shape,
// presented and exposed rectangles are in them), and a back end shows each of them as an
// S x S block of the screen's, nearest-neighbour, at its integer scale S (Backend::Scale: 2 on
// a 2x screen). Places on the screen (the work area, a window's corner, the pointer's points)
// are in the screen's own pixels; the core divides them by S itself, so that a point less
// the window's corner is the window's pixel under it exactly, and the window is centred on
// the work area to the screen's pixel.
//
// A display that goes away under the running program is not a failure to start: the back end
// calls DisplayLost, which ends the process with a status of its own. A native window that
// another program destroys is reported to its host (Host::Destroyed), after which the back end
// asks nothing more of it: every modal loop ends, and the program with a status of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace native {

struct Point {
    int x = 0;
    int y = 0;
};

// Right column and bottom row outside, as everywhere in the layer.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A window's surface: 0x00RRGGBB per pixel, rows top first, `stride` pixels from one row to
// the next.
struct Image {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Pixels a back end keeps for a window and lends the core to draw into (Window::LendSurface):
// 0x00RRGGBB per pixel, rows top first, no padding; pixels == nullptr: none lent. `kept`: they
// have moved, but hold what the pixels lent before held (their top bytes aside), so nothing
// need be painted anew.
struct Framebuffer {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    bool kept = false;
};

// An icon image: 0xAARRGGBB per pixel (alpha 0 or 255), rows top first, no padding.
struct Icon {
    const uint32_t* argb = nullptr;
    int width = 0;
    int height = 0;
};

enum class Cursor { Arrow, SizeAll };

// The keys the layer tells apart; everything else is Other.
enum class Key { Return, Escape, F1, Tab, Space, Left, Up, Right, Down, Other };
constexpr unsigned kShift = 1;
constexpr unsigned kCtrl = 2;
constexpr unsigned kAlt = 4;

// Hit-test answers, the platform's numbers (HTCLIENT, HTCAPTION).
constexpr int kHitClient = 1;
constexpr int kHitCaption = 2;

// The platform's double-click rules: a second press within this time and inside the
// rectangle of this size centred on the first press is a double click.
constexpr uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickWidth = 4;
constexpr int kDoubleClickHeight = 4;

enum class Role {
    Dialog,      // the program's dialog: a frameless top-level window with a task-bar entry
    MessageBox,  // the layer's own box: transient for and modal to its owner, decorated by the
                 // window manager where there is one, takes the keyboard when shown
};

// The core's side of one window.
class Host {
public:
    virtual int PointerMoved(Point screen, bool leftHeld) = 0;
    // time: milliseconds on any clock of the back end that only goes forwards.
    virtual int LeftPressed(Point screen, uint32_t time) = 0;
    // For systems that hit-test and find double clicks themselves.
    virtual int HitTest(Point screen) = 0;
    virtual void CursorRequest() = 0;
    // client: the screen's pixels from the window's corner.
    virtual void ClientPress(Point client, bool doubleClick) = 0;

    virtual void KeyPressed(Key key, unsigned modifiers) = 0;
    virtual void CloseRequested() = 0;
    virtual void Exposed(Rect r) = 0;
    // Paints the invalid part, if any (one OnPaint however often it was invalidated), and
    // presents it; true when it painted.
    virtual bool PaintIfInvalid() = 0;
    // A window timer of this window fell due (Window::SetTimer), also while it is disabled.
    virtual void TimerFired(unsigned id) = 0;

    // Another program destroyed the native window (the back end destroys it only when the core
    // asks): the program ends, every modal loop over any window returning, and AfxWinMain
    // reports it (kExitWindowDestroyed).
    virtual void Destroyed() = 0;

    virtual bool Enabled() const = 0;
    // The window's dialog has ended: a modal loop over this window returns.
    virtual bool Ended() const = 0;
    // The window's surface, for a back end that must repaint on its own (an expose while the
    // core is busy); the same pixels Present is given.
    virtual Image Surface() const = 0;

protected:
    ~Host() = default;
};

// One native top-level window, made by a Backend. Destroying it destroys the native window.
class Window {
public:
    virtual ~Window() = default;
    // The client area's size; the core sizes the surface by it (a back end that creates its
    // window from the dialog template may come out other than the size it was asked for).
    virtual void ClientSize(int* width, int* height) const = 0;
    virtual Point Position() const = 0;  // the top-left corner on the screen
    virtual void SetPosition(Point topLeft) = 0;
    virtual void Show() = 0;  // shows, raises and gives the keyboard focus
    virtual void Hide() = 0;
    // The window's shape, for drawing and for input: the union of the rectangles, in window
    // coordinates; rects == nullptr: the whole rectangle.
    virtual void SetShape(const Rect* rects, size_t count) = 0;
    virtual void SetIcon(const Icon& icon, bool big) = 0;
    virtual void SetCursor(Cursor cursor) = 0;  // the pointer's shape over this window
    virtual bool IsIconic() const = 0;
    virtual bool IsVisible() const = 0;
    // The rectangle r of the surface has new pixels: show them, within the window's shape.
    virtual void Present(const Image& surface, Rect r) = 0;
    // The back end's own pixels of the client area, lent to the core so that the window's
    // frame is kept once: the core draws straight into them, and the surface Present is given
    // is then these pixels, which need no copying. The default, {}, lends nothing and the core
    // keeps a surface of its own; a back end whose pixels have another format lends nothing
    // too. The pixels stay the back end's and may move when it remakes them (a new size): the
    // core asks again before every paint, and paints the whole window anew when they moved
    // (unless they are `kept`). While they are lent the back end only reads them: the core
    // knows what they hold; a back end may write the top byte of each pixel, which the core
    // never reads, and pixels outside the shape, which it never draws.
    virtual Framebuffer LendSurface() { return {}; }
    // A window timer, as the platform's: Host::TimerFired(id) every `ms` milliseconds (at
    // least 10) from now, when the queue is empty, coalesced (a late timer fires once, not once
    // per period missed), also under a modal box; setting an id again restarts it. Timers go
    // with the window. The loops wait for the next timer without polling.
    virtual void SetTimer(unsigned id, unsigned ms) = 0;
    virtual void KillTimer(unsigned id) = 0;
};

// The least period of a window timer, as the platform's.
constexpr unsigned kMinTimerMs = 10;

// The process's exit statuses for the display: none could be opened at the start (the
// framework's main routine returns it), or the one in use went away while the program ran;
// and for a window that went while the program ran.
constexpr int kExitNoDisplay = 1;
constexpr int kExitDisplayLost = 3;
// A window of the program destroyed by another program (Host::Destroyed).
constexpr int kExitWindowDestroyed = 4;

// Implemented by the core, called by a back end whose connection to the display is gone for
// good (the X server ended or the socket broke): writes one line on stderr, "<application>:
// <reason>", and ends the process at once with kExitDisplayLost, running no exit-time code
// (which would speak to the dead display). Never returns, so a system's error handler that
// must not return (Xlib's I/O error handler) can call it.
[[noreturn]] void DisplayLost(const char* reason);

struct WindowSpec {
    Role role = Role::Dialog;
    int width = 0;  // pixels, from the template's dialog units
    int height = 0;
    Point topLeft;
    unsigned templateId = 0;  // the dialog template's resource id, 0 for none
    const char* title = "";   // the caption (a message box's), UTF-8
    // The program's class, its application's name (X's WM_CLASS, both parts).
    const char* programClass = "wristsim";
    Window* owner = nullptr;  // the window a message box belongs to
};

// Why a back end whose windows are at most maxSide pixels a side cannot make the window asked
// for at scale s (at least 1), in the one line its CreateNativeWindow gives; empty when it can.
inline std::string WindowSizeProblem(const WindowSpec& spec, int s, int maxSide) {
    if (spec.width > 0 && spec.height > 0 && spec.width <= maxSide / s &&
        spec.height <= maxSide / s)
        return std::string();
    return "cannot create a window of " + std::to_string(spec.width) + " x " +
           std::to_string(spec.height) + " pixels" +
           (s > 1 ? " at scale " + std::to_string(s) : "");
}

class Backend {
public:
    virtual ~Backend() = default;
    // Connects to the display; false with a one-line reason when there is none. Called before
    // every window is made; cheap once open.
    virtual bool Open(std::string* error) = 0;
    // The primary monitor's work area (the screen less task bars and panels).
    virtual Rect WorkArea() = 0;
    // The integer scale S the back end shows its windows at (at least 1), the same for every
    // window while the display is open; asked once it is open, and again once the first
    // dialog's window is made, which may have lowered it so that the window fits its monitor.
    virtual int Scale() { return 1; }
    // A hidden window; nullptr with a one-line reason when it cannot be made.
    virtual std::unique_ptr<Window> CreateNativeWindow(Host* host, const WindowSpec& spec,
                                                       std::string* error) = 0;
    // Runs the event loop until window's host has Ended(): events for every window of this
    // back end reach their hosts, in order; when the queue is empty every window gets
    // PaintIfInvalid; then the loop waits, without a timer, for the next event.
    virtual void RunModalLoop(Window* window) = 0;
    // The platform's own message box with an OK button, modal to owner; false when the back
    // end has none (the core then shows the layer's own box in a Role::MessageBox window).
    virtual bool SystemMessageBox(const char* text, const char* caption, bool exclamation,
                                  Window* owner) {
        (void)text, (void)caption, (void)exclamation, (void)owner;
        return false;
    }
    // Releases the display at the end of the program.
    virtual void Close() {}
};

}  // namespace native
