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
    RegisteredWindow(native::Host* host, const native::WindowSpec& spec, WebStage* stage,
                     std::vector<WebWindow*>* registry, native::TimerQueue* timers)
        : WebWindow(host, spec, stage), m_registry(registry), m_timers(timers) {
        m_registry->push_back(this);
        stage->ShapeChanged(this);
    }
    ~RegisteredWindow() override {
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

// The stage's scale follows the device's (the first dialog's) shape: the largest integer
// scale at which the shape fits the page. The core sees a screen of the windows' own pixels
// (its Scale() stays 1), as the scale may change while the program runs: on a resize, a
// rotation, or the enlarged view.
class WebBackendImpl : public native::Backend, public WebStage {
public:
    bool Open(std::string*) override {
        if (!m_open) m_view = web::StageView();
        m_open = true;
        return true;
    }

    native::Rect WorkArea() override {
        return {0, 0, m_view.width / m_scale, m_view.height / m_scale};
    }

    int PageScale() const override { return m_scale; }
    const web::View& View() const override { return m_view; }

    void ShapeChanged(WebWindow* window) override {
        if (window != Device()) return;
        const int scale = web::FitScale(window->Box(), m_view);
        if (scale == m_scale) return;
        m_scale = scale;
        for (WebWindow* w : m_windows)
            if (w != window) w->Place();
    }

    std::unique_ptr<native::Window> CreateNativeWindow(native::Host* host,
                                                       const native::WindowSpec& spec,
                                                       std::string*) override {
        return std::make_unique<RegisteredWindow>(host, spec, this, &m_windows, &m_timers);
    }

    void RunModalLoop(native::Window* native) override {
        auto* window = static_cast<WebWindow*>(native);
        // The window just shown is painted before anything queued is taken.
        PaintInvalidWindows();
        while (!window->Host()->Ended()) {
            web::Event e;
            if (!web::NextEvent(&e)) {
                const bool ticked = !m_timers.Empty() && m_timers.FireDue(native::SteadyMs());
                if (PaintInvalidWindows() || ticked) continue;
                // Without a timer the page runs nothing until an event comes.
                web::WaitForEvent(m_timers.WaitMs(native::SteadyMs()));
                continue;
            }
            if (e.type == web::EventType::Resize) {
                Resized();
                continue;
            }
            // Keys go to the window of the innermost loop, as the keyboard focus is there.
            WebWindow* target = e.window == 0 ? window : WindowFor(e.window);
            if (target) target->Dispatch(e);
        }
    }

    void Close() override { web::ShowEnded(); }

private:
    WebWindow* Device() const {
        for (WebWindow* w : m_windows)
            if (w->IsDialog()) return w;
        return nullptr;
    }

    void Resized() {
        const web::View before = m_view;
        const int oldScale = m_scale;
        m_view = web::StageView();
        if (WebWindow* device = Device()) m_scale = web::FitScale(device->Box(), m_view);
        for (WebWindow* w : m_windows)
            w->Relayout(before, oldScale);
    }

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
    bool m_open = false;
    web::View m_view;
    int m_scale = 1;
};

}  // namespace

void WebDescribeDevice(const char* text) {
    web::DescribeDevice(text ? text : "");
}

native::Backend* WebBackend() {
    static WebBackendImpl backend;
    return &backend;
}
