// The Wayland back end: the connection, the windows and the event loop.
#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "platform/window/wayland/wayland_backend.h"
#include "platform/window/wayland/wl_internal.h"

namespace wl {

namespace {

class Backend final : public native::Backend {
public:
    bool Connected() { return Connect(&m_c, nullptr); }

    bool Open(std::string* error) override {
        return Connect(&m_c, error) && BindGlobals(&m_c, error);
    }

    // Wayland has no work area for clients: the output the scale is of, whole.
    native::Rect WorkArea() override {
        for (const Output& o : m_c.outputs)
            if (o.width > 0 && o.height > 0) return {0, 0, o.width, o.height};
        return {0, 0, 1024, 768};
    }
    int Scale() override { return m_c.scale; }

    std::unique_ptr<native::Window> CreateNativeWindow(native::Host* host,
                                                       const native::WindowSpec& spec,
                                                       std::string* error) override {
        if (!m_c.registry && !Open(error)) return nullptr;
        return WlWindow::Create(&m_c, host, spec, error);
    }

    // Each event reaches its window's host as it comes; once the queue is empty, the timers
    // due fire, the windows are painted, and the loop waits in one poll for the compositor or
    // the next timer.
    void RunModalLoop(native::Window* window) override {
        auto* self = dynamic_cast<WlWindow*>(window);
        if (!self || !m_c.display) return;
        wl_display* d = m_c.display;
        while (!self->Host()->Ended()) {
            if (wl_display_dispatch_pending(d) < 0) Lost();
            if (self->Host()->Ended()) break;
            if (!m_c.timers.Empty()) m_c.timers.FireDue(native::SteadyMs());
            PaintWindows();
            if (self->Host()->Ended()) break;
            Wait(d);
        }
    }

    void Close() override { Disconnect(&m_c); }

private:
    void Wait(wl_display* d) {
        if (wl_display_prepare_read(d) != 0) return;  // events came meanwhile
        Flush(&m_c);
        const int timeout = m_c.timers.Empty() ? -1 : m_c.timers.WaitMs(native::SteadyMs());
        pollfd p{wl_display_get_fd(d), POLLIN, 0};
        const int ready = poll(&p, 1, timeout);
        if (ready > 0 && (p.revents & (POLLIN | POLLERR | POLLHUP))) {
            if (wl_display_read_events(d) < 0) Lost();
            return;
        }
        wl_display_cancel_read(d);
        if (ready < 0 && errno != EINTR) Lost();
    }

    void PaintWindows() {
        // A copy: a paint may make or destroy windows.
        const std::vector<WlWindow*> all = m_c.windows;
        for (WlWindow* w : all)
            if (IsLive(w) && w->IsVisible()) w->Host()->PaintIfInvalid();
        for (WlWindow* w : std::vector<WlWindow*>(m_c.windows))
            w->CommitIfDue();
    }

    bool IsLive(const WlWindow* w) const {
        return std::find(m_c.windows.begin(), m_c.windows.end(), w) != m_c.windows.end();
    }

    Connection m_c;
};

Backend& TheBackend() {
    static Backend backend;
    return backend;
}

}  // namespace

}  // namespace wl

native::Backend* WaylandBackendIfConnected() {
    return wl::TheBackend().Connected() ? &wl::TheBackend() : nullptr;
}

native::Backend* WaylandBackend() {
    return &wl::TheBackend();
}
