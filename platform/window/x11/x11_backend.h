// The X11 back end: the program's windows straight on Xlib, XShape and MIT-SHM, with no
// toolkit between (no input method, no D-Bus, no atoms asked one by one).
//
// Windows:
//   Role::Dialog       a managed top-level window without decorations (_MOTIF_WM_HINTS, also
//                      for a window manager that starts later),
//                      WM_CLASS the application's name (both parts), _NET_WM_PID, WM_DELETE_WINDOW as its close
//                      request, a fixed size, and its icon as _NET_WM_ICON and in WM_HINTS
//                      once its first frame is out (not to hold that up); no shadow asked of
//                      compositors (xlib::AskNoShadow).
//   Role::MessageBox   a normal decorated window, transient for its owner (WM_TRANSIENT_FOR,
//                      _NET_WM_STATE_MODAL), which takes the keyboard focus when it is mapped
//                      and gives it back to its owner when it goes, with or without a window
//                      manager.
// The shape is set with XShape on the window itself, for drawing and for input, and replaced
// on every SetShape. Where a compositing manager runs (_NET_WM_CM_S<screen> owned; followed
// while the program runs, for the windows made from then on) windows are ARGB as well,
// transparent outside the shape; under weston's window manager their shape is for input alone.
// Painting goes into one XImage per window (shared memory where the server offers it), whose pixels
// are lent to the core to draw into where they have its format (native::Window::LendSurface), so
// that the frame is kept once; Present sends only the given rectangle, clipped to the shape's
// extent (of a surface of the core's own, only the pixels that changed since the last Present), and
// what the server has exposed meanwhile; then it flushes once. A window is painted only once the
// server has exposed it.
//
// Input: every ButtonPress of the left button reaches Host::LeftPressed at its own point and
// with its own server time, in the order the server sent them. On kHitCaption the window
// manager's move (_NET_WM_MOVERESIZE) is asked for at once, from the press's point, while the
// button is still held (the server says so and the press's release is not already queued),
// and cancelled should the
// release reach the window before the window manager took the pointer; without a window
// manager that offers the move, the back end moves the window itself, following the pointer
// exactly with the pointer grabbed until the release. Keys go through XLookupKeysym
// without an input method; auto-repeats are dropped. While a window's host is not Enabled(),
// its presses, keys and close requests are dropped, not queued, and it is still painted.
//
// A shown window takes the keyboard when the server maps it: at every map where no window
// manager runs (another program may unmap and map it), else by asking the window manager
// once, and once more a window manager that starts later (xlib::ActivateOnMap), with the
// server time of the latest event. Minimised is what WM_STATE last said, unless the window
// has been mapped since. A window destroyed by another program (DestroyNotify) is reported to
// its host (Host::Destroyed) and asked nothing more.
//
// The event loop blocks in the X connection with no timer, so an idle program never wakes.
// SIGTERM and SIGINT keep their disposition: they end the program at any moment, even while
// it waits for a server that accepts and never answers, which it does for a few seconds only
// (xlib::OpenDisplay: then there is no display). The desktop's monitor and work area are cut
// to the screen, a window is always placed on it, and the scale is lowered, once, until the
// first dialog fits the monitor it opens on; a window whose image cannot be had is not made.
// A connection lost while running ends
// the program through native::DisplayLost: one line on stderr ("<program>: lost the
// connection to the X display") and exit status native::kExitDisplayLost, distinct from the
// native::kExitNoDisplay of no display at the start.
//
//   int main(int argc, char** argv) {
//       AfxSetBackend(X11Backend());
//       return AfxWinMain(argc, argv);
//   }
#pragma once

#include "platform/window/native.h"

// The process's one X11 back end; the display is opened at the first window.
native::Backend* X11Backend();

// The X window of a window of this back end (0 for any other), for tests that read it back.
unsigned long X11WindowIdForTesting(const native::Window* window);
