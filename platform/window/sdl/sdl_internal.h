// What the SDL back end's files share. Not for use outside the back end. Plain types only
// (platform/window/native.h), so that the files that speak to X can include it beside the X
// headers.
#pragma once

#include <SDL.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/native.h"
#include "platform/window/timer_queue.h"

class SdlCanvas;
struct X11Event;
struct X11Desktop;
// Frees what the window keeps for the X desktop (sdl_x11.cpp, where its type is whole).
struct X11DesktopDeleter {
    void operator()(X11Desktop* desktop) const;
};

// The system cursors, made once the display is open and shared by every window (SDL's
// pointer shape is one for the whole program).
class SdlCursors {
public:
    void Set(native::Cursor cursor);
    void Free();

private:
    SDL_Cursor* m_arrow = nullptr;
    SDL_Cursor* m_sizeAll = nullptr;
};

class SdlWindow : public native::Window {
public:
    // Takes over the SDL window, scale times the core's size (native::Backend::Scale), and
    // what it is drawn with: the canvas, or where there is none the framebuffer, made
    // already.
    SdlWindow(native::Host* host, native::Role role, SDL_Window* window, SdlCursors* cursors,
              native::TimerQueue* timers, int scale, std::unique_ptr<SdlCanvas> canvas);
    ~SdlWindow() override;

    void ClientSize(int* width, int* height) const override;
    native::Point Position() const override;
    void SetPosition(native::Point topLeft) override;
    void Show() override;
    void Hide() override;
    void SetShape(const native::Rect* rects, size_t count) override;
    void SetIcon(const native::Icon& icon, bool big) override;
    void SetCursor(native::Cursor cursor) override;
    bool IsIconic() const override;
    bool IsVisible() const override;
    void Present(const native::Image& surface, native::Rect r) override;
    // SDL's framebuffer, where it holds 0x00RRGGBB words without padding (X11 at depth 24).
    native::Framebuffer LendSurface() override;
    void SetTimer(unsigned id, unsigned ms) override {
        m_timers->Set(m_host, id, ms, native::SteadyMs());
    }
    void KillTimer(unsigned id) override { m_timers->Kill(m_host, id); }

    native::Host* Host() const { return m_host; }
    SDL_Window* Sdl() const { return m_window; }
    Uint32 Id() const { return SDL_GetWindowID(m_window); }
    // The X window, 0 where the window is not an X11 one.
    unsigned long X11Id() const { return m_x11; }
    // Turns one SDL event for this window into the host's calls.
    void Dispatch(const SDL_Event& event);
    // The hit test SDL asks for a press, at the press's own place on the screen (where the
    // window is not an X11 one).
    int HitTestPress(native::Point screen);
    // What the X server said of the window (X11 windows): a press or release of the left
    // button, a motion, a map, its destruction by another program.
    void DispatchX11(const X11Event& event);

private:
    void DispatchX11Button(const X11Event& button);
    void StartX11Move(native::Point press, uint32_t time);

    native::Host* m_host;
    native::Role m_role;
    SDL_Window* m_window;
    SdlCursors* m_cursors;
    native::TimerQueue* m_timers;  // the back end's, for every window
    int m_scale;                   // each of the core's pixels m_scale x m_scale of SDL's
    unsigned long m_x11 = 0;
    // The keyboard at each map and the program's own move (X11 windows).
    std::unique_ptr<X11Desktop, X11DesktopDeleter> m_desktop;
    // Where SDL's driver has no software framebuffer; SDL's window surface is never asked
    // for then (it would make a renderer of its own on the window).
    std::unique_ptr<SdlCanvas> m_canvas;
    bool m_everShown = false;
    bool m_hidden = false;     // by the program itself, since it was last shown
    bool m_destroyed = false;  // by another program: SDL is asked nothing more of it
    // The window manager was asked to move the window and may not have taken the pointer yet.
    bool m_moveAsked = false;
    // The shape, kept to put it on again should SDL make a new native window when it maps.
    std::vector<native::Rect> m_shape;
    bool m_shaped = false;
    // The bounds of what the window shows, in the core's pixels: the shape's, once the
    // server has it.
    native::Rect m_shown{0, 0, INT_MAX, INT_MAX};
    // The framebuffer's pixels as last lent to the host.
    uint32_t* m_lent = nullptr;
    // Where the latest press was hit-tested. SDL's button event carries the pointer position
    // it last tracked, which is stale when the pointer came back into a shape that changed
    // under it; the hit test has the press's real place.
    native::Point m_pressPoint;
    bool m_hasPressPoint = false;
};

// Copies the rectangle r of the 0x00RRGGBB image into the window's surface and shows it, each
// pixel a scale x scale block.
void PresentPixels(SDL_Window* window, const native::Image& image, native::Rect r, int scale = 1);

// The X shape of the window: the rectangles for drawing and for input, or the whole
// rectangle for rects == nullptr. False where the window is not an X11 one or the server has
// no shape extension; the window then stays as it is.
// The rectangles are in the core's pixels, each scale x scale of the window's.
bool ApplyX11Shape(SDL_Window* window, const native::Rect* rects, size_t count, int scale);
unsigned long X11WindowOf(SDL_Window* window);
// The work area of the window's X screen, as the X11 back end finds it; false where the
// window is not an X11 one.
bool X11WorkArea(SDL_Window* window, native::Rect* area);
// Before SDL starts: where DISPLAY names an X display, the back end's own connection to it,
// within xlib::OpenDisplay's deadline; false with the one line to say where the server is
// there but does not answer or refuses (true where nothing is there: SDL may find Wayland).
bool X11Connect(std::string* why);
// Closes that connection, once what it was for is read (it is opened again if asked).
void X11Disconnect();
// On that connection, where SDL's driver is X11's, before any window is made:
// the work area, as the X11 back end finds it (false where the driver is not X11's);
bool X11ScreenWorkArea(native::Rect* area);
// the scale of the X display (xlib::ScreenScale; 1 where the driver is not X11's);
int X11DisplayScale();
// the largest scale up to `scale` at which a width x height window fits the primary monitor
// (xlib::FitScale; `scale` where the driver is not X11's).
int X11FitScale(int scale, int width, int height);
// Where a width x height window at `at` shows on the window's X screen (xlib::OnScreen); `at`
// where the window is not an X11 one.
native::Point X11OnScreen(SDL_Window* window, native::Point at, int width, int height);
// From here on X errors about windows that no longer exist are ignored; others go to the
// handler that was in place.
void IgnoreX11ErrorsOnGoneWindows();

// On X11 the back end takes presses from the X events themselves, which SDL passes on in
// order (SDL_SYSWMEVENT) ahead of what it makes of them: each with its own place and time.
// SDL's own button events carry the place SDL last tracked, and its hit-test callback runs for
// every queued press before any of them is handled, with the view before all of them. The
// pointer's motion, the window's maps, its frames and its destruction come the same way.
struct X11Event {
    enum Kind { Press, Release, Motion, Map, Reparent, Destroy };
    Kind kind = Press;
    unsigned long window = 0;  // the X window it is for
    unsigned long parent = 0;  // its new parent (Reparent)
    native::Point root;        // the pointer on the screen (presses, releases, motions)
    uint32_t time = 0;         // the server's, in milliseconds
};
// From here on SDL passes the X events on.
void ReceiveX11Events();
// One of those X events (the left button's presses and releases only); false for anything
// else.
bool X11EventOf(const SDL_Event& event, X11Event* x11);
// Whether the press being handled is still held: no release of the left button waits in the
// queue, and the server has the button down.
bool X11LeftButtonHeld(SDL_Window* window);
// Whether the running window manager offers to move windows (_NET_WM_MOVERESIZE).
bool X11WindowManagerMoves(SDL_Window* window);
// Asks the window manager to move the window with the pointer while the button is held
// (_NET_WM_MOVERESIZE), handing it the pointer; and calls that request off.
// `time`: the press's, for the pointer's grab let go.
void X11StartMove(SDL_Window* window, native::Point root, uint32_t time);
void X11CancelMove(SDL_Window* window);
// What an X11 window keeps for the desktop: the keyboard at each map and the program's own
// move (platform/window/xlib/desktop.h); nullptr where the window is not an X11 one.
std::unique_ptr<X11Desktop, X11DesktopDeleter> X11DesktopOf(SDL_Window* window);
// Asks for no frame (_MOTIF_WM_HINTS, whether or not a window manager runs yet).
void X11MakeFrameless(SDL_Window* window);
// No shadow from compositors that read _COMPTON_SHADOW, on the window and on its frame.
void X11AskNoShadow(SDL_Window* window, unsigned long frame);
// The window was shown, or the server mapped it again: it takes the keyboard where nobody
// would give it (xlib::FocusOnMap).
void X11Shown(SDL_Window* window, X11Desktop* desktop);
void X11Mapped(SDL_Window* window, X11Desktop* desktop);
// The program's own move (xlib::OwnMove): started from the press; false when it cannot be.
bool X11StartOwnMove(SDL_Window* window, X11Desktop* desktop, native::Point press);
bool X11OwnMoveActive(const X11Desktop* desktop);
// The pointer at `root`; `release`: the button came up there, and the move ends.
void X11FollowOwnMove(SDL_Window* window, X11Desktop* desktop, native::Point root, bool release);
// SDL hides a window before destroying it and, on X11, waits for the server's notice of the
// unmap, which never comes for a window another program has destroyed: the notice is put at
// the head of the queue, where an SDL that does not wait leaves it to be dropped.
void X11AnswerWaitsForUnmap(SDL_Window* window);
// From here on a broken connection to the X server ends the program through
// native::DisplayLost rather than with Xlib's message and status 1.
void EndOnLostX11Display();

// Wayland (sdl_wayland.cpp; where the build has no wayland-client, sdl_no_wayland.cpp stands
// in and says once that presses outside the shape are the window's).
// Sets the window's input region, in the window system's pixels (InputRegion); applied at
// the surface's next commit. False where the window is not a Wayland one or the compositor
// cannot be bound.
bool SetWaylandInputRegion(SDL_Window* window, const std::vector<native::Rect>& region);
// Lets go of what was bound on the display, before SDL disconnects from it.
void ReleaseWayland();
// Whether the compositor the environment names offers a seat, or no compositor answers: SDL's
// Wayland driver ends the program with a segmentation fault on one with no seat (a headless
// compositor). True where the build cannot tell.
bool WaylandSeatOrNoCompositor();
