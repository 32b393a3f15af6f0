// The program's entry for sessions without X (a Wayland desktop alone): the SDL back end. Built
// as a program of its own; nothing at run time chooses between the two.
#include "app/device_app.h"
#include "app/posix_start.h"
#include "platform/window/sdl/sdl_backend.h"

int main(int argc, char** argv) {
    PrepareProcess();
    return RunDeviceApp(SdlBackend(), argc, argv);
}
