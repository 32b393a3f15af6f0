// The Wayland back end as the desktop program loads it: a module of its own
// (wristsim-wayland.so, built here), opened only when the program runs on
// Wayland. Its one entry gives the back end once the versions agree: the program's and the
// module's classes must be of one build.
#pragma once

#include "platform/window/native.h"

struct WaylandModule {
    // wayland_backend.h's two, from the module.
    native::Backend* (*ifConnected)();
    native::Backend* (*backend)();
};

// The module's entry: nullptr when it is of another version than `version`. displayLost is
// the program's native::DisplayLost, which the module's lost connection ends in.
using WaylandModuleEntry = const WaylandModule* (*)(const char* version,
                                                    void (*displayLost)(const char* reason));
constexpr char kWaylandModuleEntry[] = "wristsim_wayland_module";
constexpr char kWaylandModuleFile[] = "wristsim-wayland.so";
