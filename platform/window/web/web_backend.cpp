/*
 * Runs the modal loops of the canvas windows. Each turn dispatches one queued page event; only
 * with the queue empty does it fire timers, paint and then wait. Windows enter a shared registry
 * when constructed and leave it, with their timers, when destroyed. They hold plain pointers to
 * the registry and the timer queue, so the back end must outlive them.
 */
#include "platform/window/web/web_backend.h"

#include <algorithm>
#include <vector>

#include "platform/window/timer_queue.h"
#include "platform/window/web/web_dom.h"
#include "platform/window/web/web_window.h"

namespace {

// A window that unregisters itself when destroyed, so that loops never see a dead window.
class RegisteredWindow : public WebWindow {
public:
    RegisteredWindow(native::Host* host, const native::WindowSpec& spec,
                     std::vector<WebWindow*>* registry, native::TimerQueue* timers)
        : WebWindow(host, spec), m_registry(registry), m_timers(timers) {
        m_registry->push_back(this);
    }
    ~RegisteredWindow() override {
        // The queue's entries hold the host pointer, so one left behind would have FireDue call on
        // behalf of a window that is gone.
        m_timers->KillAll(Host());
        m_registry->erase(std::remove(m_registry->begin(), m_registry->end(), this),
                          m_registry->end());
    }
    void SetTimer(unsigned id, unsigned ms) override {
        m_timers->Set(Host(), id, ms, native::SteadyMs());
    }
    void KillTimer(unsigned id) override { m_timers->Kill(Host(), id); }

private:
    std::vector<WebWindow*>* m_registry;
    native::TimerQueue* m_timers;
};

class WebBackendImpl : public native::Backend {
public:
    bool Open(std::string*) override { return true; }

    native::Rect WorkArea() override {
        int width = 0, height = 0;
        web::ScreenSize(&width, &height);
        return {0, 0, width, height};
    }

    std::unique_ptr<native::Window> CreateNativeWindow(native::Host* host,
                                                       const native::WindowSpec& spec,
                                                       std::string*) override {
        return std::make_unique<RegisteredWindow>(host, spec, &m_windows, &m_timers);
    }

    void RunModalLoop(native::Window* native) override {
        auto* window = static_cast<WebWindow*>(native);
        // The window just shown is painted before anything queued is taken.
        PaintInvalidWindows();
        while (!window->Host()->Ended()) {
            web::Event e;
            if (!web::NextEvent(&e)) {
                const bool ticked = !m_timers.Empty() && m_timers.FireDue(native::SteadyMs());
                // Painting or a timer's handler may have ended the window or led to more work, so
                // the loop starts over before it waits. The paint call stands first because a true
                // ticked would otherwise skip it.
                if (PaintInvalidWindows() || ticked) continue;
                // Without a timer the page runs nothing until an event comes.
                web::WaitForEvent(m_timers.WaitMs(native::SteadyMs()));
                continue;
            }
            // Keys go to the window of the innermost loop, as the keyboard focus is there.
            WebWindow* target = e.window == 0 ? window : WindowFor(e.window);
            // An event can still be queued when its canvas has gone; no window is found for it and
            // it is dropped.
            if (target) target->Dispatch(e);
        }
    }

    void Close() override { web::ShowEnded(); }

private:
    bool PaintInvalidWindows() {
        bool painted = false;
        // The loop runs over a copy, so a window registered during painting cannot invalidate the
        // iteration.
        for (WebWindow* w : std::vector<WebWindow*>(m_windows))
            painted |= w->Host()->PaintIfInvalid();
        return painted;
    }

    WebWindow* WindowFor(int id) const {
        for (WebWindow* w : m_windows)
            if (w->Id() == id) return w;
        return nullptr;
    }

    std::vector<WebWindow*> m_windows;
    native::TimerQueue m_timers;
};

}  // namespace

native::Backend* WebBackend() {
    static WebBackendImpl backend;
    return &backend;
}
