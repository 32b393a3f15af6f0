// The stand-in for the Wayland bridge (sdl_wayland.cpp) in a build without wayland-client: a
// Wayland window takes presses everywhere in its rectangle, and says so once.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>

#include "platform/window/sdl/sdl_internal.h"

bool SetWaylandInputRegion(SDL_Window* window, const std::vector<native::Rect>&) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    static bool told = false;
    if (!told && window && SDL_GetWindowWMInfo(window, &info) &&
        info.subsystem == SDL_SYSWM_WAYLAND) {
        told = true;
        std::fprintf(stderr,
                     "note: built without wayland-client: presses outside the shape reach the "
                     "window\n");
    }
    return false;
}

void ReleaseWayland() {}

bool WaylandSeatOrNoCompositor() {
    return true;
}
