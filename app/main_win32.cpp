// The program's entry on Windows: the Win32 back end.
#include "app/device_app.h"
#include "platform/window/win32/win32_backend.h"

// The application's name, as wristsim_add_app gave it.
extern const char kLcdshotApp[];

int main(int argc, char** argv) {
    return RunDeviceApp(Win32Backend(), argc, argv, kLcdshotApp);
}
