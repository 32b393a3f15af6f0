// The desktop program's choice between its back ends.
#include "app/desktop_backend.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/window/x11/x11_backend.h"
#if WRISTSIM_HAS_WAYLAND
#include "platform/window/wayland/wayland_backend.h"
#endif

namespace {

// Stands for a back end the environment names wrongly: the core reports Open's error as it
// would a missing display.
class Unknown final : public native::Backend {
public:
    explicit Unknown(std::string value) : m_value(std::move(value)) {}
    bool Open(std::string* error) override {
        if (error) *error = "WRISTSIM_BACKEND is \"" + m_value + "\"; it takes x11 or wayland";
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
    std::string m_value;
};

#if !WRISTSIM_HAS_WAYLAND
// A build without the Wayland back end: asked for by name, it says so.
class NoWayland final : public native::Backend {
public:
    bool Open(std::string* error) override {
        if (error) *error = "this build has no Wayland back end";
        return false;
    }
    native::Rect WorkArea() override { return {0, 0, 1024, 768}; }
    std::unique_ptr<native::Window> CreateNativeWindow(native::Host*, const native::WindowSpec&,
                                                       std::string* error) override {
        Open(error);
        return nullptr;
    }
    void RunModalLoop(native::Window*) override {}
};
native::Backend* WaylandBackend() {
    static NoWayland none;
    return &none;
}
native::Backend* WaylandBackendIfConnected() {
    return nullptr;
}
#endif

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
    switch (ChooseDesktop(backend, std::getenv("WAYLAND_DISPLAY"))) {
        case DesktopChoice::Wayland:
            return WaylandBackend();
        case DesktopChoice::WaylandElseX11:
            if (native::Backend* wayland = WaylandBackendIfConnected()) return wayland;
            return X11Backend();
        case DesktopChoice::Unknown: {
            static Unknown unknown(backend);
            return &unknown;
        }
        case DesktopChoice::X11:
            break;
    }
    return X11Backend();
}
