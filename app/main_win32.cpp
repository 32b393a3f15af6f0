// The program's entry on Windows: the Win32 back end.
#include "app/device_app.h"
#include "platform/window/win32/win32_backend.h"

int main(int argc, char** argv) {
    return RunDeviceApp(Win32Backend(), argc, argv);
}
