// NAME-live's entry (Linux): the X11 program running the application from the shared library
// beside it, lib<NAME>-live.so, which it watches: when a rebuild replaces the library, the new
// code starts in the same window, in the view it was in (the LCD cleared, the new start run),
// within a look or two at the file (kLookMs apart). A library that fails to load, or has no
// g_lcdApp, leaves the running code in place, with one line on stderr saying why. Exit status:
// as the X11 program's, or 2 when the library cannot be loaded at the start.
#include <unistd.h>
#include <wristsim/lcd_app.h>

#include <climits>
#include <cstdio>
#include <string>

#include "app/device_app.h"
#include "app/live_library.h"
#include "device/device_dlg.h"
#include "platform/window/x11/x11_backend.h"

// The application's name, as wristsim_add_app gave it.
extern const char kLcdshotApp[];

namespace {

constexpr unsigned kLookMs = 50;
LiveLibrary* g_library = nullptr;

const LcdApp& Current() {
    return *g_library->App();
}

template <void (*LcdApp::*entry)()>
void Forward() {
    if (Current().*entry) (Current().*entry)();
}

void Check(CDeviceDlg& window) {
    static bool started = false;
    if (!started) {
        // Runs the library's application on its own tick period from the start.
        started = true;
        window.RestartApplication(Current());
        return;
    }
    if (!g_library->Changed()) return;
    std::string error;
    if (g_library->Load(&error))
        window.RestartApplication(Current());
    else
        std::fprintf(stderr, "%s-live: kept the running code: %s\n", kLcdshotApp, error.c_str());
}

// The library beside the program.
std::string LibraryPath() {
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string dir = ".";
    if (n > 0) {
        dir.assign(exe, static_cast<size_t>(n));
        dir.erase(dir.rfind('/'));
    }
    return dir + "/lib" + kLcdshotApp + "-live.so";
}

}  // namespace

// What the device calls: every entry goes to the library loaded last. The tick runs on the
// library's own period (Check); this one only makes the window keep a tick timer. Hidden, so
// that of the program's symbols, which the library's calls of the LCD resolve against, this
// one is not one: the library's own g_lcdApp is the library's.
__attribute__((visibility("hidden"))) extern const LcdApp g_lcdApp = {
    nullptr,
    Forward<&LcdApp::start>,
    Forward<&LcdApp::left>,
    Forward<&LcdApp::right>,
    Forward<&LcdApp::up>,
    Forward<&LcdApp::down>,
    Forward<&LcdApp::sideLower>,
    Forward<&LcdApp::sideUpper>,
    Forward<&LcdApp::tick>,
    1000,
};

int main(int argc, char** argv) {
    LiveLibrary library(LibraryPath());
    g_library = &library;
    std::string error;
    if (!library.Load(&error)) {
        std::fprintf(stderr, "%s-live: %s\n", kLcdshotApp, error.c_str());
        return 2;
    }
    DeviceSetCheck(Check, kLookMs);
    return RunDeviceApp(X11Backend(), argc, argv, kLcdshotApp);
}
