// What the X11 back end's files share: the connection with what the server offers, and the
// back end's window. Not for use outside the back end.
//
// Names: inside these files `XID` is an X window and native::Window the layer's window; X's
// own `Window` and `Cursor` typedefs are never written unqualified.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/window/native.h"
#include "platform/window/timer_queue.h"
#include "platform/window/xlib/activation.h"
#include "platform/window/xlib/desktop.h"
#include "platform/window/xlib/scale.h"
#include "platform/window/xlib/xlib.h"

namespace x11 {

using namespace xlib::atom;

class X11Window;

// The one connection of the back end and what its server offers.
struct Connection {
    Display* display = nullptr;
    int screen = 0;
    XID root = 0;
    Visual* visual = nullptr;  // the screen's own, for the icons
    int depth = 0;
    // What the windows are made with: the screen's own visual, or where a compositing manager
    // runs, a 32-bit ARGB one (its colormap ours) so that it can blend the device's outline
    // over the desktop, which draws the whole rectangle of a window without an alpha channel.
    Visual* windowVisual = nullptr;
    int windowDepth = 0;
    Colormap colormap = 0;  // the ARGB visual's, once found (0: none yet)
    Visual* argbVisual = nullptr;
    bool argb = false;
    // Whether a compositing manager runs, as last heard (x11_compositor.cpp): followed once
    // the first frame is out.
    bool compositing = false;
    bool compositorWatched = false;
    Atom compositorSelection = 0;
    int compositorNotice = 0;  // the event type of a change of its owner; 0: not followed
    int scale = 1;             // each of the core's pixels is scale x scale of the screen's
    xlib::Atoms atoms;
    xlib::ShapeSupport shape;
    bool shm = false;               // MIT-SHM, where the connection is local (tried per image)
    int shmCompletion = -1;         // the event type of a finished shared-memory put
    bool detectableRepeat = false;  // asked for once the first frame is out
    bool repeatAsked = false;
    // Whether the window manager of that check window draws shadows beneath its frames'
    // windows (x11_alpha.cpp); ~0: not asked yet.
    XID shadowsAskedOf = ~XID(0);
    bool shadowsBeneath = false;
    // The server's time of the latest event that carried one: what a request made in answer
    // to an event without a time (a map) gives the window manager instead of 0.
    Time lastTime = 0;
    // The window manager as last found (see WindowManager), until the next event.
    mutable XID wmFound = 0;
    mutable bool wmKnown = false;
    ::Cursor arrow = 0, sizeAll = 0;  // made at first use
    std::vector<X11Window*> windows;  // every live window, in order of creation
    native::TimerQueue timers;        // the windows' timers, on native::SteadyMs

    Atom operator[](AtomId id) const { return atoms[id]; }
    X11Window* Find(XID id) const;
};

// Connects, interns every atom in one round trip, asks for the extensions and installs the
// handlers for X errors (ignored on this connection, or recorded by an ErrorTrap) and for a
// lost connection (native::DisplayLost).
bool OpenConnection(Connection* c, std::string* error);
// Closes it and forgets all it knew of the server (the live windows stay listed): the next
// OpenConnection starts afresh.
void CloseConnection(Connection* c);

// Counts the X errors on the connection while it lives; Failed() syncs first.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    bool Failed();

private:
    Display* m_display;
    int m_before;
};

// The window manager's check window, or 0 when no EWMH window manager runs. Asked of the
// server once for all the calls made in answer to one event (ForgetWindowManager before
// each), as a window manager comes or goes only between events.
XID WindowManager(const Connection& c);
inline void ForgetWindowManager(const Connection& c) {
    c.wmKnown = false;
}
// The windows' visual for whether a compositing manager runs now; then, once the first frame
// is out, the selection's owner followed: OnCompositorNotice takes the server's notices of
// it (false for any other event), and windows made from then on are made accordingly.
void ChooseWindowVisual(Connection* c);
void WatchCompositor(Connection* c);
bool OnCompositorNotice(Connection* c, const XEvent& e);
// Held keys then come as one press and one release (without, as pairs of both).
void AskForDetectableRepeat(Connection* c);
// Whether the running window manager lists the atom in _NET_SUPPORTED.
bool WindowManagerSupports(const Connection& c, Atom what);
// _NET_WORKAREA of the current desktop where a window manager gives one, else the screen.
native::Rect WorkArea(const Connection& c);
::Cursor CursorFor(Connection* c, native::Cursor which);
// The pixel of the screen's visual for 0x00RRGGBB.
unsigned long PixelFor(const Connection& c, uint32_t rgb);
// Whether 0x00RRGGBB words in this machine's byte order are the visual's pixels already.
bool DirectPixels(const Connection& c, const XImage* image);
// Copies the rectangle of the surface into an ARGB window's image, each pixel opaque inside
// the mask and all zero outside (the compositor takes the pixels as premultiplied), and
// answers the part that differs from what the image held (x11_alpha.cpp).
native::Rect CopyBlended(const Connection& c, const native::Image& from, XImage* to,
                         const native::Rect& r, int scale, const std::vector<uint32_t>& alpha,
                         int alphaStride);

class X11Window final : public native::Window {
public:
    // A hidden window; nullptr with a one-line reason when the server will not make it.
    static std::unique_ptr<X11Window> Create(Connection* c, native::Host* host,
                                             const native::WindowSpec& spec, std::string* error);
    ~X11Window() override;

    void ClientSize(int* width, int* height) const override;
    native::Point Position() const override { return m_origin; }
    void SetPosition(native::Point topLeft) override;
    void Show() override;
    void Hide() override;
    void SetShape(const native::Rect* rects, size_t count) override;
    void SetIcon(const native::Icon& icon, bool big) override;
    void SetCursor(native::Cursor cursor) override;
    // Minimised as the window manager last said (WM_STATE), unless the server has mapped the
    // window since: window managers tell of a restore in their own order, the map first.
    bool IsIconic() const override { return m_wmIconic && !m_mapped; }
    bool IsVisible() const override { return m_shown; }
    void Present(const native::Image& surface, native::Rect r) override;
    void SetTimer(unsigned id, unsigned ms) override {
        m_c->timers.Set(m_host, id, ms, native::SteadyMs());
    }
    void KillTimer(unsigned id) override { m_c->timers.Kill(m_host, id); }
    // The image's pixels, where they are the core's format (x11_present.cpp).
    native::Framebuffer LendSurface() override;

    XID Id() const { return m_id; }
    native::Host* Host() const { return m_host; }
    // Painted once the server has shown it (an Expose since it was last mapped); and before
    // its first frame, while the window manager maps it, where the core paints straight into
    // the image: that frame is then ready to go at the first Expose (x11_present.cpp).
    bool Exposed() const { return m_exposed; }
    // Whether the window's pixels carry an alpha channel: 0 outside the shape, 255 inside.
    bool Blended() const { return !m_alpha.empty(); }
    bool Presented() const { return m_presented; }  // a frame has gone to the server
    bool PaintsAhead() const { return m_shown && !m_exposed && !m_presented && m_lent; }
    int PutCompletionType() const { return m_c->shmCompletion; }
    // What waits until the window has shown its first frame (its icons); the loop asks
    // whenever the queue is empty.
    void PublishIconsIfDue();
    // One event for this window, turned into its host's calls (x11_input.cpp).
    void Handle(XEvent* e);

private:
    X11Window(Connection* c, native::Host* host, const native::WindowSpec& spec, XID id);
    void SetProperties(const native::WindowSpec& spec);
    void SetSizeHints();
    void ReadOrigin();
    void ReadIconic();
    void GiveFocusBack();
    void ActivateOnMap();
    // The time for a request made in answer to the event handled now: the latest the server
    // gave, asked of it where none has come yet.
    Time RequestTime();
    // Another program destroyed the window: nothing more is asked of it.
    void OnDestroyed();
    // Input (x11_input.cpp).
    void OnPress(const XButtonEvent& b);
    void OnKey(XKeyEvent* k);
    bool IsRepeatRelease(const XKeyEvent& k);
    void StartMove(native::Point press, Time time);
    // The server's time of an event of this window (0: none given), for requests that the
    // event causes.
    void NoteTime(Time time) {
        if (time) m_c->lastTime = time;
    }
    void OnClientMessage(const XClientMessageEvent& m);
    // Painting (x11_present.cpp).
    // The server has lost the window's pixels there (an expose): they go again at the next
    // Present, changed or not.
    void NoteDamage(native::Rect r);
    // On an ARGB window (x11_alpha.cpp): the alpha mask of the shape's rectangles, and the
    // shape itself, for drawing and input as on any other window.
    native::Rect SetAlpha(const native::Rect* rects, size_t count);
    void SetBlendedShape(const native::Rect* rects, size_t count);
    void ClearOutsideShape(native::Rect r);
    // At the first Expose of a frame painted ahead: what the server lost goes now.
    void PutFramed();
    // Sends the image's rectangle (in the core's pixels) to the window, and flushes.
    void PutNow(native::Rect r);
    bool MakeImage();
    void FreeImage();
    void WaitForPut();

    Connection* m_c;
    native::Host* m_host;
    XID m_id;
    native::Role m_role;
    XID m_owner = 0;
    int m_width, m_height;  // in the core's pixels
    int m_scale;            // each of them m_scale x m_scale of the window's
    Visual* m_visual;       // the window's own: the connection's may change while it lives
    int m_depth;
    native::Point m_origin;
    native::Rect m_shapeExtent;  // what the shape covers; the whole window without one
    native::Rect m_damage;       // what the server has lost since the last Present
    // On an ARGB window, one word per core pixel: all ones inside the shape, 0 outside, the
    // pixel sent being (colour | opaque) & mask; empty on any other window.
    std::vector<uint32_t> m_alpha;
    bool m_shown = false, m_mapped = false, m_exposed = false, m_wmIconic = false;
    bool m_destroyed = false;  // by another program
    xlib::ActivateOnMap m_focus;
    xlib::OwnMove m_ownMove;
    bool m_presented = false;  // a frame has gone to the server
    bool m_iconsPending = false;
    bool m_moveAsked = false;  // a move was asked for and the release not seen yet
    bool m_cursorSet = false;
    native::Cursor m_cursor = native::Cursor::Arrow;
    std::set<unsigned> m_keysDown;                      // to tell auto-repeats from presses
    std::vector<unsigned long> m_bigIcon, m_smallIcon;  // _NET_WM_ICON entries
    Pixmap m_iconPixmap = 0, m_iconMask = 0;
    GC m_gc = nullptr;
    XImage* m_image = nullptr;
    XShmSegmentInfo m_shm{};
    bool m_shared = false;
    bool m_putPending = false;  // a shared-memory put the server has not finished
    bool m_lent = false;        // the core paints into the image's pixels
    bool m_framed = false;      // painted ahead into them, not yet put
};

}  // namespace x11
