// The program's entry on an X display: the X11 back end.
#include "app/device_app.h"
#include "app/posix_start.h"
#include "platform/window/x11/x11_backend.h"

int main(int argc, char** argv) {
    PrepareProcess();
    return RunDeviceApp(X11Backend(), argc, argv);
}
