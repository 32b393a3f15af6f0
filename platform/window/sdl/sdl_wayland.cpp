// The back end's Wayland bridge: a window's input region, so that presses outside the
// device's shape go to whatever is beneath it. SDL has no call for it, so the region is set
// on SDL's own wl_surface, through a wl_compositor bound by a registry of ours on SDL's
// display. The registry lives on an event queue of its own: SDL dispatches the display's
// default queue, and would otherwise run our listener at moments of its choosing.
#include <SDL.h>
#include <SDL_syswm.h>
#include <wayland-client.h>

#include <cstring>

#include "platform/window/sdl/sdl_internal.h"

namespace {

// What is bound on the one display the back end uses.
struct Bound {
    wl_display* display = nullptr;
    wl_compositor* compositor = nullptr;
};
Bound g_bound;

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto** compositor = static_cast<wl_compositor**>(data);
    // Version 1 has all a region needs.
    if (!*compositor && std::strcmp(interface, wl_compositor_interface.name) == 0)
        *compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 1));
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// The display's compositor, bound at the first call for that display; nullptr where it
// offers none or the round trip fails.
wl_compositor* CompositorOf(wl_display* display) {
    if (g_bound.display == display) return g_bound.compositor;
    ReleaseWayland();
    g_bound.display = display;
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    if (!queue || !wrapper) {
        if (wrapper) wl_proxy_wrapper_destroy(wrapper);
        if (queue) wl_event_queue_destroy(queue);
        return nullptr;
    }
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry, &kRegistryListener, &g_bound.compositor);
    if (wl_display_roundtrip_queue(display, queue) < 0 && g_bound.compositor) {
        wl_compositor_destroy(g_bound.compositor);
        g_bound.compositor = nullptr;
    }
    wl_registry_destroy(registry);
    // The compositor sends no events; its proxy leaves our queue before the queue goes.
    if (g_bound.compositor)
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(g_bound.compositor), nullptr);
    wl_event_queue_destroy(queue);
    return g_bound.compositor;
}

void OnSeatGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}

}  // namespace

bool WaylandSeatOrNoCompositor() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return true;
    bool seat = false;
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener listener = {OnSeatGlobal, OnGlobalRemove};
    wl_registry_add_listener(registry, &listener, &seat);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return seat || !answered;
}

bool SetWaylandInputRegion(SDL_Window* window, const std::vector<native::Rect>& region) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND)
        return false;
    wl_compositor* compositor = CompositorOf(info.info.wl.display);
    if (!compositor || !info.info.wl.surface) return false;
    wl_region* input = wl_compositor_create_region(compositor);
    for (const native::Rect& r : region)
        wl_region_add(input, r.left, r.top, r.right - r.left, r.bottom - r.top);
    // Pending until the surface's next commit: the next present, or SDL's own when it maps
    // the window.
    wl_surface_set_input_region(info.info.wl.surface, input);
    wl_region_destroy(input);
    wl_display_flush(info.info.wl.display);
    return true;
}

void ReleaseWayland() {
    if (g_bound.compositor) wl_compositor_destroy(g_bound.compositor);
    g_bound = {};
}
