// The back ends under test, and the desks they run on.
#include <fstream>
#include <list>

#include "tests/e2e/simulator.h"

namespace e2e {

std::string BackendCase::AppName() const {
    std::string name = program;
    name = name.substr(name.rfind('/') + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::vector<std::string> BackendCase::Command() const {
    if (launcher) return {launcher, program};
    return {program};
}

Environment BackendCase::Env() const {
    Environment env;
    if (gdkScale)
        env.Set("GDK_SCALE", gdkScale);
    else
        env.Unset("GDK_SCALE");
    if (recordTo)
        env.Set("WRISTSIM_RECORD", recordTo);
    else
        env.Unset("WRISTSIM_RECORD");
    if (winePrefix)
        env.Set("WINEPREFIX", winePrefix)
            .Set("WINEDEBUG", "-all")
            .Set("WINEDLLOVERRIDES", "mscoree,mshtml=");
    return env;
}

void PrintTo(const BackendCase& b, std::ostream* os) {
    *os << b.name;
}

void PrintTo(const WindowAct& c, std::ostream* os) {
    *os << c.name;
}

#ifdef E2E_WINE
// The Windows build under Wine, with openbox, in the prefix the run keeps one server for.
BackendCase Wine() {
    // Xlib's own handler ends a Wine process whose display goes (status 1, its lines).
    BackendCase wine{"Wine", E2E_WINE_BUILD "/wristsim.exe", true, 0, true};
    wine.launcher = E2E_WINE;
    wine.winePrefix = E2E_WINE_PREFIX;
    wine.lcdshot = E2E_WINE_BUILD "/lcdshot.exe";
    // The template's 383 x 209 dialog units in the font Wine gives "MS Sans Serif" 8 pt,
    // 6 x 12 where Windows at 96 dpi has 6 x 13.
    wine.windowSize = {575, 314};
    wine.setsInputShape = false;
    wine.foreignWorkArea =
        "Wine centres on the work area its desktop process read, not the desk's margins";
    wine.ownMessageBox = "the platform's message box draws its own exclamation icon";
    wine.ignoresInterrupt = "Wine makes SIGINT a console's Ctrl+C, which no window program gets";
    wine.outlivesItsWindow =
        "Wine keeps the window whose X window another client destroyed, and tells the program "
        "nothing";
    // Windows caps a command line at 32767 characters, some 16 of them a click.
    wine.maxPredictedClicks = 1500;
    wine.ownScale =
        "the Windows build scales by the monitor's DPI, not the X desktop's conventions";
    wine.boxUnmapUntold =
        "Wine tells the program nothing of an X client's unmap of the platform's box";
    wine.windowHider = E2E_WINE_BUILD "/tests/win/hide_window.exe";
    return wine;
}

std::vector<BackendCase> WineAtLogPixels192() {
    BackendCase wine = Wine();
    // A prefix of its own, whose desktop says 192 dots per inch, with a server of its own.
    wine.winePrefix = E2E_WINE_PREFIX "-192";
    // Sized by the template's units in the layer's own dialog cell, not Wine's dialog font.
    wine.windowSize = {kWindowWidth, kWindowHeight};
    wine.ownScale = nullptr;
    return {wine};
}
#else
std::vector<BackendCase> WineAtLogPixels192() {
    return {};
}
#endif

const std::vector<BackendCase>& Backends() {
    static const std::vector<BackendCase> backends = {
        // The lost display's status is the one platform/window/native.h gives.
        {"X11", E2E_WRISTSIM, true, 3, true},
        {"X11NoWindowManager", E2E_WRISTSIM, false, 3, true},
#ifdef E2E_WRISTSIM_SDL
        // The same status from the SDL back end, through native::DisplayLost.
        {"Sdl", E2E_WRISTSIM_SDL, true, 3, true},
#endif
#ifdef E2E_WINE
        Wine(),
#endif
    };
    return backends;
}

std::vector<BackendCase> Programs() {
    std::vector<BackendCase> programs;
    for (const BackendCase& b : Backends()) {
        bool seen = false;
        for (const BackendCase& p : programs)
            seen |= std::string(p.program) == b.program;
        if (!seen) programs.push_back(b);
    }
    return programs;
}

std::string UnservedDisplay(int first) {
    const std::string sockets = ReadFile("/proc/net/unix");
    for (int n = first; n < first + 1000; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (std::ifstream(socket) || std::ifstream("/tmp/.X" + std::to_string(n) + "-lock"))
            continue;
        if (sockets.find(socket + "\n") != std::string::npos) continue;
        return ":" + std::to_string(n);
    }
    return "";
}

std::vector<BackendCase> BackendsWithoutWindowManager() {
    std::vector<BackendCase> bare;
    for (const BackendCase& b : Backends())
        if (!b.windowManager) bare.push_back(b);
#ifdef E2E_WRISTSIM_SDL
    // Only the cases about a desk without a window manager run the SDL program on one.
    bare.push_back({"SdlNoWindowManager", E2E_WRISTSIM_SDL, false, 3, true});
#endif
    return bare;
}

BackendCase StopwatchOf(const BackendCase& converter) {
    static std::list<std::string> paths;  // the case points into these
    auto beside = [&](const char* path) {
        std::string p = path;
        const size_t name = p.rfind('/') + 1;
        const std::string converterName = p.find("lcdshot", name) == name ? "lcdshot" : "wristsim";
        const std::string stopwatchName =
            converterName == "lcdshot" ? "stopwatch-lcdshot" : "stopwatch";
        p.replace(name, converterName.size(), stopwatchName);
        return paths.emplace_back(p).c_str();
    };
    BackendCase b = converter;
    b.program = beside(converter.program);
    b.lcdshot = beside(converter.lcdshot);
    return b;
}

}  // namespace e2e
