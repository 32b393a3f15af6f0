// The module's entry (wayland_module.h), and the one function of the core the back end
// calls, forwarded to the program's own.
#include <cstdlib>
#include <cstring>

#include "platform/window/wayland/wayland_backend.h"
#include "platform/window/wayland/wayland_module.h"

namespace {

void (*g_displayLost)(const char*) = nullptr;

}  // namespace

[[noreturn]] void native::DisplayLost(const char* reason) {
    if (g_displayLost) g_displayLost(reason);
    std::_Exit(native::kExitDisplayLost);
}

extern "C" __attribute__((visibility("default"))) const WaylandModule* wristsim_wayland_module(
    const char* version, void (*displayLost)(const char*)) {
    static const WaylandModule module = {WaylandBackendIfConnected, WaylandBackend};
    if (!version || std::strcmp(version, WRISTSIM_VERSION) != 0 || !displayLost) return nullptr;
    g_displayLost = displayLost;
    return &module;
}
