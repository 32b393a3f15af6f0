// The program's entry for sessions without X (a Wayland desktop alone): the SDL back end. Built
// as a program of its own; nothing at run time chooses between the two.
#include <stdlib.h>

#include "app/device_app.h"
#include "platform/window/sdl/sdl_backend.h"

// The application's name, as wristsim_add_app gave it.
extern const char kLcdshotApp[];

int main(int argc, char** argv) {
    // The window is classed by the application's name (X's WM_CLASS, Wayland's app id) unless
    // the user's environment names another; SDL reads them from there as its video starts.
    setenv("SDL_VIDEO_X11_WMCLASS", kLcdshotApp, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kLcdshotApp, 0);
    return RunDeviceApp(SdlBackend(), argc, argv, kLcdshotApp);
}
