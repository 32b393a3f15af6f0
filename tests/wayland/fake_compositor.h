// A Wayland compositor of the test's own, on a thread of its own: it offers the globals it is
// given and nothing else, and answers no request of theirs (a client that asks anything of
// them is ended by libwayland-server). For clients that should stop at the registry.
//
//   FakeCompositor compositor({&wl_compositor_interface, &wl_shm_interface});
//   env.Set("XDG_RUNTIME_DIR", compositor.RuntimeDir()).Set("WAYLAND_DISPLAY",
//   compositor.Socket());
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process.h"

struct wl_display;
struct wl_interface;

class FakeCompositor {
public:
    explicit FakeCompositor(const std::vector<const wl_interface*>& globals);
    ~FakeCompositor();
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

    bool Running() const { return m_display != nullptr; }
    const std::string& RuntimeDir() const { return m_runtime; }
    const std::string& Socket() const { return m_socket; }

private:
    xdesk::TempDir m_dir;
    std::string m_runtime, m_socket;
    wl_display* m_display = nullptr;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
