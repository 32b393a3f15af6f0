// The back ends under test, and the desks they run on.
#include <fstream>
#include <map>

#include "tests/e2e/simulator.h"

namespace e2e {

std::string BackendCase::AppName() const {
    std::string name = program;
    name = name.substr(name.rfind('/') + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

void PrintTo(const BackendCase& b, std::ostream* os) {
    *os << b.name;
}

const std::vector<BackendCase>& Backends() {
    static const std::vector<BackendCase> backends = {
        // The lost display's status is the one platform/window/x11_backend.h gives.
        {"X11", E2E_WRISTSIM, true, 3, true},
        {"X11NoWindowManager", E2E_WRISTSIM, false, 3, true},
#ifdef E2E_WRISTSIM_SDL
        // The same status from the SDL back end, through native::DisplayLost.
        {"Sdl", E2E_WRISTSIM_SDL, true, 3, true},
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

std::string UnservedDisplay() {
    const std::string sockets = ReadFile("/proc/net/unix");
    for (int n = 1000; n < 2000; ++n) {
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
    return bare;
}

namespace {

std::map<bool, std::unique_ptr<Desk>> g_desks;
std::map<bool, std::string> g_deskErrors;

class DeskEnvironment : public testing::Environment {
public:
    void TearDown() override { g_desks.clear(); }
};
testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new DeskEnvironment);

}  // namespace

Desk* SharedDesk(bool windowManager, std::string* error) {
    if (!g_desks.count(windowManager) && !g_deskErrors.count(windowManager)) {
        auto desk = std::make_unique<Desk>();
        const std::string e = windowManager ? desk->Start() : desk->StartBare();
        if (e.empty())
            g_desks[windowManager] = std::move(desk);
        else
            g_deskErrors[windowManager] = e;
    }
    *error = g_deskErrors[windowManager];
    return g_desks.count(windowManager) ? g_desks[windowManager].get() : nullptr;
}

}  // namespace e2e
