// The desktop program's entry: Wayland or X11, as the environment says (app/desktop_backend.h).
#include "app/desktop_backend.h"
#include "app/device_app.h"
#include "app/posix_start.h"

// The application's name, as wristsim_add_app gave it.
extern const char kLcdshotApp[];

int main(int argc, char** argv) {
    PrepareProcess();
    return RunDeviceApp(DesktopBackend(), argc, argv, kLcdshotApp);
}
