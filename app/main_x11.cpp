// The program's entry on an X display: the X11 back end.
#include "app/device_app.h"
#include "platform/window/x11/x11_backend.h"

// The application's name, as wristsim_add_app gave it.
extern const char kLcdshotApp[];

int main(int argc, char** argv) {
    return RunDeviceApp(X11Backend(), argc, argv, kLcdshotApp);
}
