// The SDL2 back end, for the screen. Its dialogs are borderless top-level windows with a
// task-bar entry, the application icon and no title. On X11 (XWayland included) they are drawn
// from a software framebuffer (no OpenGL: it would cost start-up time and memory on machines
// without a GPU) and shaped with the X shape extension. On Wayland, whose SDL driver has no
// software framebuffer, they are drawn through SDL's renderer as ARGB, transparent outside
// their shape, and the shape is their input region, so that presses outside it go to what is
// beneath (where the build has wayland-client; without it they take presses everywhere and
// say so once). Where shaped windows cannot be had, windows stay rectangular and everything
// else works. A window that cannot be made is reported with the SDL call that failed and SDL's
// reason, where it gives one.
//
// The modal loop waits for events and paints invalidated windows when the queue is empty;
// nothing polls, so an idle program uses no CPU. The pointer is hit-tested on every motion.
// On X11 each press is taken from the X event itself, in order, with its own place and time,
// and hit-tested when it is handled, with the view the presses before it left; one answered
// HTCAPTION is handed to the window manager as a move (_NET_WM_MOVERESIZE) at once, from the
// press's point, unless its release has come already, and the move is called off should the
// release reach the window first;
// where no window manager offers the move, the back end moves the window itself, as the X11
// back end does (xlib::OwnMove). Elsewhere SDL's hit-test callback hands such presses over
// (on Wayland, to the compositor's move: xdg_toplevel.move).
// On X11 a dialog asks for no frame itself (SDL would only where the atom exists, so that a
// window manager started later would frame it) and for no shadow (xlib::AskNoShadow), and a
// window destroyed by another program is reported to its host (Host::Destroyed).
//
// Message boxes are the layer's own, in a decorated window of this back end, modal for its
// owner (SDL's box runs an event loop of its own, in which the owner is neither painted nor
// kept from queuing input). Every shown window takes the keyboard focus, also where no window
// manager gives it, and again when mapped anew; on X11 the window manager is asked with a
// server time (xlib::ActivateOnMap), never through SDL, whose request would carry 0.
//
// In a Wayland session (WAYLAND_DISPLAY set) it takes SDL's Wayland driver, else X11's;
// SDL_VIDEODRIVER chooses between those two, and cannot send it to a driver that shows
// nothing. The dialog's window has one size, minimum = maximum, so that tiling compositors
// float it. SIGTERM and SIGINT end the program at any moment (their default disposition).
// Where DISPLAY names an X server (and SDL goes there), the back end connects to it first,
// within xlib::OpenDisplay's deadline, and one that does not answer or refuses is no display,
// said so in one line ("too many clients"). Where the session has no D-Bus, SDL starts none.
// On X11 the window is placed and its scale fitted to the screen as the X11 back end does, and
// a box that another program hides is closed as by its OK. A connection to the X server lost
// while running ends the program with one line on stderr and native::kExitDisplayLost
// (native::DisplayLost).
//
//   int main(int argc, char** argv) {
//       AfxSetBackend(SdlBackend());
//       return AfxWinMain(argc, argv);   // 1, with a line on stderr, when no display opens
//   }
#pragma once

#include "platform/window/native.h"

// The process's one SDL back end; the display is opened at the first window.
native::Backend* SdlBackend();

// The X11 window of a native window of this back end (0 where it is not X11), for tests that
// read the window back from the X server.
unsigned long SdlX11WindowForTesting(const native::Window* window);
