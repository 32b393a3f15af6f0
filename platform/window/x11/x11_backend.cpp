// The X11 back end: the connection, the windows and the event loop.
#include "platform/window/x11/x11_backend.h"

#include <poll.h>

#include <algorithm>

#include "platform/window/x11/x11_internal.h"

namespace x11 {

namespace {

class Backend final : public native::Backend {
public:
    bool Open(std::string* error) override {
        if (m_c.display) return true;
        return OpenConnection(&m_c, error);
    }

    native::Rect WorkArea() override {
        if (!m_c.display) return {0, 0, 1024, 768};
        return x11::WorkArea(m_c);
    }
    int Scale() override { return m_c.display ? m_c.scale : 1; }

    std::unique_ptr<native::Window> CreateNativeWindow(native::Host* host,
                                                       const native::WindowSpec& spec,
                                                       std::string* error) override {
        if (!m_c.display && !Open(error)) return nullptr;
        // The scale the desktop asks for is lowered, once, until the program's first window
        // fits the monitor it opens on.
        if (!m_scaleFitted && spec.role == native::Role::Dialog) {
            m_scaleFitted = true;
            if (m_c.scale > 1)
                m_c.scale = xlib::FitScale(m_c.scale, spec.width, spec.height,
                                           xlib::PrimaryMonitor(m_c.display));
        }
        return X11Window::Create(&m_c, host, spec, error);
    }

    // Each event reaches its window's host as it comes; once the queue is empty, the timers
    // due fire, the windows the server has shown are painted, and the loop waits in the
    // connection for the next event or the next timer.
    void RunModalLoop(native::Window* window) override {
        auto* self = dynamic_cast<X11Window*>(window);
        if (!self || !m_c.display) return;
        Display* d = m_c.display;
        while (!self->Host()->Ended()) {
            if (!XPending(d)) {
                if (!m_c.timers.Empty()) m_c.timers.FireDue(native::SteadyMs());
                PaintShownWindows();
                // Not before the first frame, which they would only hold up: the loop goes
                // idle first while the window manager maps the window, its frame painted
                // ahead and not yet put.
                if (FrameOut()) {
                    AskForDetectableRepeat(&m_c);
                    WatchCompositor(&m_c);
                }
                if (!WaitForEventOrTimer(d)) continue;
            }
            XEvent e;
            XNextEvent(d, &e);
            ForgetWindowManager(m_c);
            if (OnCompositorNotice(&m_c, e)) continue;
            if (X11Window* target = m_c.Find(e.xany.window)) target->Handle(&e);
        }
    }

    void Close() override {
        CloseConnection(&m_c);
        m_scaleFitted = false;
    }

private:
    // Blocks until the server sends something or the next timer is due; false for a timer.
    bool WaitForEventOrTimer(Display* d) {
        // Without timers XNextEvent blocks in the connection itself.
        if (m_c.timers.Empty() || XPending(d)) return true;
        const int wait = m_c.timers.WaitMs(native::SteadyMs());
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        return poll(&p, 1, wait) > 0 || XPending(d);
    }

    void PaintShownWindows() {
        // A copy: a paint may make or destroy windows.
        for (X11Window* w : std::vector<X11Window*>(m_c.windows))
            if (IsLive(w) && (w->Exposed() || w->PaintsAhead())) w->Host()->PaintIfInvalid();
        for (X11Window* w : std::vector<X11Window*>(m_c.windows))
            if (IsLive(w)) w->PublishIconsIfDue();
    }

    bool FrameOut() const {
        return std::any_of(m_c.windows.begin(), m_c.windows.end(),
                           [](const X11Window* w) { return w->Presented(); });
    }

    bool IsLive(const X11Window* w) const {
        return std::find(m_c.windows.begin(), m_c.windows.end(), w) != m_c.windows.end();
    }

    Connection m_c;
    bool m_scaleFitted = false;
};

}  // namespace

}  // namespace x11

native::Backend* X11Backend() {
    static x11::Backend backend;
    return &backend;
}

unsigned long X11WindowIdForTesting(const native::Window* window) {
    const auto* w = dynamic_cast<const x11::X11Window*>(window);
    return w ? w->Id() : 0;
}
