// The desktop program's choice between its back ends, and the loading of the Wayland one.
#include "app/desktop_backend.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/window/wayland/wayland_module.h"
#include "platform/window/x11/x11_backend.h"

namespace {

// Stands for a back end that cannot be had: the core reports Open's error as it would a
// missing display, with the program's name.
class Unavailable final : public native::Backend {
public:
    explicit Unavailable(std::string reason) : m_reason(std::move(reason)) {}
    bool Open(std::string* error) override {
        if (error) *error = m_reason;
        return false;
    }
    native::Rect WorkArea() override { return {0, 0, 1024, 768}; }
    std::unique_ptr<native::Window> CreateNativeWindow(native::Host*, const native::WindowSpec&,
                                                       std::string* error) override {
        Open(error);
        return nullptr;
    }
    void RunModalLoop(native::Window*) override {}

private:
    std::string m_reason;
};

native::Backend* UnavailableBackend(const std::string& reason) {
    static Unavailable backend("");
    backend = Unavailable(reason);
    return &backend;
}

// The folder of the running program, with its slash; empty when it cannot be read.
std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    const std::string exe(path, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1);
}

// The module beside the program (a build tree), else where an install puts it beside the
// program's folder, else where this build installs it (a kit application elsewhere).
const WaylandModule* LoadWayland(std::string* error) {
    std::string tried;
    const std::string program = ProgramFolder();
    const std::string installed = program.empty() ? "" : program + WRISTSIM_MODULE_FROM_BIN "/";
    for (const std::string& folder : {program, installed, std::string(WRISTSIM_MODULE_DIR "/")}) {
        if (folder.empty()) continue;
        const std::string path = folder + kWaylandModuleFile;
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            tried = dlerror();
            continue;
        }
        auto entry = reinterpret_cast<WaylandModuleEntry>(dlsym(module, kWaylandModuleEntry));
        if (const WaylandModule* m = entry ? entry(WRISTSIM_VERSION, native::DisplayLost) : nullptr)
            return m;
        tried = path + " is of another build";
        dlclose(module);
    }
    *error = "cannot load the Wayland back end: " + tried;
    return nullptr;
}

}  // namespace

DesktopChoice ChooseDesktop(const char* backend, const char* waylandDisplay) {
    if (backend && *backend) {
        if (std::strcmp(backend, "x11") == 0) return DesktopChoice::X11;
        if (std::strcmp(backend, "wayland") == 0) return DesktopChoice::Wayland;
        return DesktopChoice::Unknown;
    }
    return waylandDisplay && *waylandDisplay ? DesktopChoice::WaylandElseX11 : DesktopChoice::X11;
}

native::Backend* DesktopBackend() {
    const char* backend = std::getenv("WRISTSIM_BACKEND");
    std::string error;
    switch (ChooseDesktop(backend, std::getenv("WAYLAND_DISPLAY"))) {
        case DesktopChoice::Wayland: {
            const WaylandModule* wayland = LoadWayland(&error);
            return wayland ? wayland->backend() : UnavailableBackend(error);
        }
        case DesktopChoice::WaylandElseX11:
            if (const WaylandModule* wayland = LoadWayland(&error))
                if (native::Backend* connected = wayland->ifConnected()) return connected;
            return X11Backend();
        case DesktopChoice::Unknown:
            return UnavailableBackend(std::string("WRISTSIM_BACKEND is \"") + backend +
                                      "\"; it takes x11 or wayland");
        case DesktopChoice::X11:
            break;
    }
    return X11Backend();
}
