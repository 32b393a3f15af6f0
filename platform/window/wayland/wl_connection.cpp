// The Wayland back end's connection: the compositor's globals, its outputs' scales, the
// flushing of requests and the end of a lost connection.
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/window/wayland/wl_internal.h"

namespace wl {

namespace {

// The serial goes back unchanged, as that is how the compositor matches the answer to its ping; a
// client that stays silent may be treated as hung.
void OnPing(void*, xdg_wm_base* base, uint32_t serial) {
    xdg_wm_base_pong(base, serial);
}
const xdg_wm_base_listener kWmBaseListener = {OnPing};

// The output listeners carry the Connection and search by proxy, because an Output's address
// changes when the vector grows or an earlier element is erased.
Output* OutputOf(Connection* c, const wl_output* output) {
    for (Output& o : c->outputs)
        if (o.output == output) return &o;
    return nullptr;
}

void OnGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                const char*, int32_t) {}
void OnMode(void* data, wl_output* output, uint32_t flags, int32_t width, int32_t height, int32_t) {
    Output* o = OutputOf(static_cast<Connection*>(data), output);
    // A compositor may announce modes that are not in use; those are passed over.
    if (o && (flags & WL_OUTPUT_MODE_CURRENT)) o->width = width, o->height = height;
}
void OnDone(void*, wl_output*) {}
void OnScale(void* data, wl_output* output, int32_t factor) {
    Output* o = OutputOf(static_cast<Connection*>(data), output);
    // The floor of 1 keeps the scale usable as a divisor, as ShowCursor uses it. Only the Output
    // changes here: the connection's scale is worked out in BindGlobals.
    if (o) o->scale = std::max(1, factor);
}
// The two null entries are the name and description events, which start at version 4; outputs are
// bound at 2 at most, so they are not called.
const wl_output_listener kOutputListener = {OnGeometry, OnMode, OnDone, OnScale, nullptr, nullptr};

template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered,
        uint32_t wanted) {
    // Binding above the offered version is a protocol error, which would end the connection, hence
    // the smaller of the two: offered 6 and wanted 3 gives 3, offered 2 gives 2.
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

// Called once per global. The first of each kind is kept, a second seat included, so that no bound
// proxy is overwritten and leaked; outputs are all collected. An interface not listed is ignored.
void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
    auto* c = static_cast<Connection*>(data);
    const auto is = [&](const wl_interface& i) { return std::strcmp(interface, i.name) == 0; };
    if (is(wl_compositor_interface) && !c->compositor) {
        // 3: the buffer's scale.
        c->compositorVersion = std::min(version, 3u);
        c->compositor = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 3);
    } else if (is(wl_shm_interface) && !c->shm) {
        c->shm = Bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
    } else if (is(xdg_wm_base_interface) && !c->wmBase) {
        c->wmBase = Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 1);
        xdg_wm_base_add_listener(c->wmBase, &kWmBaseListener, c);
    } else if (is(zxdg_decoration_manager_v1_interface) && !c->decorations) {
        c->decorations = Bind<zxdg_decoration_manager_v1>(
            registry, name, &zxdg_decoration_manager_v1_interface, version, 1);
    } else if (is(wp_viewporter_interface) && !c->viewporter) {
        c->viewporter = Bind<wp_viewporter>(registry, name, &wp_viewporter_interface, version, 1);
    } else if (is(wp_fractional_scale_manager_v1_interface) && !c->fractionalScales) {
        c->fractionalScales = Bind<wp_fractional_scale_manager_v1>(
            registry, name, &wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (is(wl_seat_interface) && !c->seat) {
        BindSeat(c, registry, name, version);
    } else if (is(wl_output_interface)) {
        // 2: its scale.
        Output o;
        o.name = name;
        o.output = Bind<wl_output>(registry, name, &wl_output_interface, version, 2);
        c->outputs.push_back(o);
        wl_output_add_listener(o.output, &kOutputListener, c);
    }
}

// The registry gives only the numeric name, so it is compared with those stored for the outputs;
// the removal of any other global changes nothing here.
void OnGlobalRemove(void* data, wl_registry*, uint32_t name) {
    auto* c = static_cast<Connection*>(data);
    auto& all = c->outputs;
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it->name == name) {
            wl_output_destroy(it->output);
            // Erasing invalidates the iterator, so the loop has to end here.
            all.erase(it);
            return;
        }
}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

}  // namespace

WlWindow* Connection::Find(const wl_surface* surface) const {
    // The test for null matters because a window without a surface would otherwise match a null
    // argument.
    for (WlWindow* w : windows)
        if (surface && w->Surface() == surface) return w;
    return nullptr;
}

bool Connect(Connection* c, std::string* error) {
    if (c->display) return true;
    c->display = wl_display_connect(nullptr);
    if (c->display) return true;
    if (error) *error = "cannot connect to the Wayland compositor";
    return false;
}

bool BindGlobals(Connection* c, std::string* error) {
    if (c->registry) return true;
    c->registry = wl_display_get_registry(c->display);
    wl_registry_add_listener(c->registry, &kRegistryListener, c);
    // One round trip is not enough: OnGlobal sends its binds while the first is being dispatched,
    // and the scales and seat capabilities they bring arrive only during the second.
    if (wl_display_roundtrip(c->display) < 0 || wl_display_roundtrip(c->display) < 0) {
        if (error) *error = "the Wayland compositor closed the connection";
        return false;
    }
    // Only the first one missing is named. The seat, decorations, viewporter and fractional scales
    // are optional and may stay null.
    const char* missing = !c->compositor ? "wl_compositor"
                          : !c->shm      ? "wl_shm"
                          : !c->wmBase   ? "xdg_wm_base (xdg-shell)"
                                         : nullptr;
    if (missing) {
        if (error) *error = std::string("the Wayland compositor offers no ") + missing;
        return false;
    }
    // Every window is shown at one scale, the highest output's: crisp there, and downscaled by
    // the compositor on any other.
    c->scale = 1;
    // Surfaces take their version from the compositor object, and set_buffer_scale exists from
    // version 3; below that the scale stays 1. Outputs at 1 and 2 give 2.
    if (c->compositorVersion >= 3)
        for (const Output& o : c->outputs)
            c->scale = std::max(c->scale, o.scale);
    return true;
}

void Disconnect(Connection* c) {
    if (!c->display) return;
    // Proxies belong to the display, so the seat's and all those below are destroyed before
    // wl_display_disconnect.
    ReleaseSeat(c);
    for (Output& o : c->outputs)
        wl_output_destroy(o.output);
    if (c->decorations) zxdg_decoration_manager_v1_destroy(c->decorations);
    if (c->fractionalScales) wp_fractional_scale_manager_v1_destroy(c->fractionalScales);
    if (c->viewporter) wp_viewporter_destroy(c->viewporter);
    if (c->wmBase) xdg_wm_base_destroy(c->wmBase);
    if (c->shm) wl_shm_destroy(c->shm);
    if (c->compositor) wl_compositor_destroy(c->compositor);
    if (c->registry) wl_registry_destroy(c->registry);
    wl_display_disconnect(c->display);
    Connection fresh;
    // The list of windows is carried over, while everything else returns to its defaults, pending
    // timers included. The null display lets Connect open a new connection and makes a second
    // Disconnect do nothing.
    fresh.windows = std::move(c->windows);
    *c = std::move(fresh);
}

void Flush(Connection* c) {
    while (wl_display_flush(c->display) < 0) {
        // EAGAIN means the socket is full and part of the queue is unsent; any other error is
        // final. Lost does not return, so the poll is reached only when waiting can help.
        if (errno != EAGAIN) Lost();
        pollfd p{wl_display_get_fd(c->display), POLLOUT, 0};
        // The wait has no timeout. A signal merely leads to another flush, and a hang-up also
        // wakes the poll, after which the next flush reports the error.
        if (poll(&p, 1, -1) < 0 && errno != EINTR) Lost();
    }
}

void Lost() {
    native::DisplayLost("lost the connection to the Wayland compositor");
}

}  // namespace wl
