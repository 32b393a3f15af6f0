// Which back end the desktop program runs on, from its environment:
//   WRISTSIM_BACKEND=x11 or wayland   that one, whatever else is set;
//   WRISTSIM_BACKEND set to anything else   none: the program says so and ends with status 1
//                                           (native::kExitNoDisplay), as with no display;
//   WAYLAND_DISPLAY set (not empty)   Wayland, or X11 where no compositor answers there;
//   otherwise                          X11.
// A Wayland back end asked for by name is not left for X11: its failure to connect, or to load
// (it is a module of its own, platform/window/wayland/wayland_module.h), is the program's
// error.
#pragma once

#include "platform/window/native.h"

enum class DesktopChoice { X11, Wayland, WaylandElseX11, Unknown };

// The rule alone; either variable may be null (unset).
DesktopChoice ChooseDesktop(const char* backendVariable, const char* waylandDisplay);

// The back end for this process's environment.
native::Backend* DesktopBackend();
