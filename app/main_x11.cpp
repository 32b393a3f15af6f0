// The desktop program's entry: Wayland or X11, as the environment says (app/desktop_backend.h).
#include "app/desktop_backend.h"
#include "app/device_app.h"

int main(int argc, char** argv) {
    return RunDeviceApp(DesktopBackend(), argc, argv);
}
