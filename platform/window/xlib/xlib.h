// What both back ends that speak to an X server (x11/, and sdl/ on X11) say to it the same
// way: the display's atoms, the window manager's check window and work area, the window
// manager's move of a window (_NET_WM_MOVERESIZE) and a window's XShape. A top-level window's
// life on the desktop (its frame, focus and own move) is in desktop.h. Plain types and
// X's own only, so that a bridge file can include it beside the X headers.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <vector>

#include "platform/window/native.h"
#include "platform/window/xlib/properties.h"

namespace xlib {

namespace atom {
enum AtomId {
    kWmProtocols,
    kWmDeleteWindow,
    kWmState,
    kMotifWmHints,
    kNetWmPid,
    kNetWmIcon,
    kNetWmName,
    kUtf8String,
    kNetWmWindowType,
    kNetWmWindowTypeNormal,
    kNetWmWindowTypeDialog,
    kNetWmState,
    kNetWmStateModal,
    kNetWmMoveResize,
    kNetActiveWindow,
    kNetSupportingWmCheck,
    kNetSupported,
    kNetWorkArea,
    kNetCurrentDesktop,
    kComptonShadow,
    kGtkFrameExtents,
    kAtomCount
};
}  // namespace atom

// Every atom the back ends use, interned in one round trip.
struct Atoms {
    Atom atoms[atom::kAtomCount] = {};
    Atom operator[](atom::AtomId id) const { return atoms[id]; }
};
void InternAtoms(Display* display, Atoms* atoms);

// A property of 32-bit items (CARDINAL, WINDOW, ATOM), empty when absent or of another type.
std::vector<unsigned long> Cardinals(Display* display, XID window, Atom property, Atom type);

// The running EWMH window manager's check window, 0 when none runs (a window manager that
// has gone leaves its root property behind, but not the check window naming itself).
XID WindowManager(Display* display, const Atoms& atoms);
// Whether the running window manager lists `what` in _NET_SUPPORTED (the caller knows one
// runs).
bool Supports(Display* display, const Atoms& atoms, Atom what);
// The monitor windows open on: RandR 1.5's primary monitor, else its first, cut to the screen
// (xlib::ChooseMonitor); the whole screen where the server tells of no monitors (RandR older
// than 1.5).
native::Rect PrimaryMonitor(Display* display);
// The primary monitor's work area: with a window manager running, _GTK_WORKAREAS_D<n> of the
// current desktop where it publishes one, else _NET_WORKAREA, on that monitor; without one,
// the monitor (PrimaryMonitor). The same answer for both X back ends.
native::Rect WorkArea(Display* display, const Atoms& atoms, bool windowManager);

// A client message about `window` to the window manager, through the root window.
void SendToWindowManager(Display* display, XID window, Atom type, long d0, long d1 = 0, long d2 = 0,
                         long d3 = 0, long d4 = 0);
// Asks the window manager to move the window with the left button from the screen point
// `root`, and calls that off; the pointer's grab is the caller's to let go. Flushed.
void AskMove(Display* display, const Atoms& atoms, XID window, native::Point root);
void CancelMove(Display* display, const Atoms& atoms, XID window, native::Point root);

// Asks compositors to draw no shadow around the window, by the hints they honour: picom's
// _COMPTON_SHADOW 0, read on the top-level window, which is the window manager's frame where
// one runs, so it goes on the window itself and on its frame `parent` (0: none yet); and
// frame extents of the client's own, all 0 (_GTK_FRAME_EXTENTS), for which mutter, which
// shades every opaque frameless window, leaves the shadow to the client. A compositor that
// follows the shape would give it the device's outline anyway.
void AskNoShadow(Display* display, const Atoms& atoms, XID window, XID parent = 0);

// XShape on this server: bounding shapes, and input shapes (1.1) too.
struct ShapeSupport {
    bool bounding = false;
    bool input = false;
};
ShapeSupport QueryShape(Display* display);
// The window's bounding and (where the server has them) input shape become the union of the
// rectangles, clipped to the window's width x height; rects == nullptr: the whole window.
// All in the core's pixels, each scale x scale of the window's (the window is width * scale
// wide); the answer too: the extent of what the shape covers (empty for an empty shape).
native::Rect SetShape(Display* display, XID window, ShapeSupport shape, int width, int height,
                      const native::Rect* rects, size_t count, int scale = 1);

}  // namespace xlib
