// The Wayland back end: the program's windows straight on libwayland-client, xdg-shell and
// wl_shm, with no toolkit and no GL between; keys through xkbcommon, pointer shapes through
// libwayland-cursor.
//
// Windows:
//   Role::Dialog       an xdg_toplevel, app id "wristsim", asked through xdg-decoration for
//                      client-side decorations (where offered) and drawn with none, of one size
//                      (set_min_size = set_max_size) so that a tiling compositor floats it.
//   Role::MessageBox   an xdg_toplevel whose parent is its owner's, asked for the compositor's
//                      decorations where offered.
// The pixels are wl_shm ARGB buffers, each of the core's pixels an S x S block at the scale S
// (the highest wl_output.scale, given as the surface's buffer scale), alpha 0 outside the shape;
// the shape's rectangles are also the surface's input and opaque regions. Where the compositor
// offers both wp_fractional_scale_v1 and wp_viewporter, the window follows its preferred
// scale f instead: each core pixel an N x N block, N the whole number nearest f (halves up),
// buffer scale 1, and a viewport of the buffer's size / f, so that nothing is filtered; the
// sizes, window geometry and regions are then logical (the regions only the logical pixels
// wholly inside the shape), pointer points are turned back into core pixels (x * f / N), and a
// new scale redraws the next frame whole at its size. A window is mapped by
// the initial commit without a buffer; its first buffer answers the compositor's configure, of
// the window's size and with its picture. Wayland tells a client nothing of where its windows
// are: SetPosition is remembered, never sent, and placement is the compositor's.
//
// Input: a left press reaches Host::LeftPressed at its surface point; on kHitCaption the
// compositor moves the window (xdg_toplevel.move with the press's serial). Keys are read
// through the compositor's keymap, or by their evdev codes where it cannot be compiled; the
// client makes no repeats. A close request is Host::CloseRequested. While a window's host is
// not Enabled() its presses and close requests are dropped, and so are its keys, but where a
// shown box of its own takes them: a compositor may give the keyboard back to the disabled
// window when it is pressed.
//
// The loop waits in one poll on the display's descriptor, with the next timer as its timeout
// and none without timers. A connection lost while running ends the program through
// native::DisplayLost ("lost the connection to the Wayland compositor", kExitDisplayLost);
// a compositor without wl_compositor, wl_shm or xdg_wm_base fails Open, naming it.
//
//   if (native::Backend* wayland = WaylandBackendIfConnected()) ...   // the program's entry
#pragma once

#include "platform/window/native.h"

// The process's one Wayland back end, connected to the compositor the environment names
// (WAYLAND_DISPLAY); nullptr when no compositor answers. Open then binds what it offers.
native::Backend* WaylandBackendIfConnected();
// The same back end, connected at its Open: a failure to connect is Open's error.
native::Backend* WaylandBackend();
