// What the fake shell's two files share: its state, on the compositor's thread but where the
// lock says otherwise, and the surfaces' double-buffered state. Not for the tests themselves.
#pragma once

#include <wayland-server.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "fractional-scale-v1-server-protocol.h"
#include "tests/support/process.h"
#include "tests/wayland/fake_shell.h"
#include "viewporter-server-protocol.h"
#include "xdg-shell-server-protocol.h"

namespace fake_shell {

// A client's wl_shm pool: its memory, mapped here, held by the pool and its buffers.
struct Pool {
    FakeShell::Impl* shell = nullptr;
    int fd = -1;
    void* data = nullptr;
    size_t size = 0;
    ~Pool();
    bool Map(size_t bytes);
};

struct Buffer {
    std::shared_ptr<Pool> pool;
    int offset = 0, width = 0, height = 0, stride = 0;
};

// What a commit applies; unset parts keep what the surface had.
struct SurfaceState {
    std::optional<wl_resource*> buffer;  // attached since the last commit (nullptr: removed)
    std::optional<int> bufferScale;
    std::optional<std::vector<ShellRect>> input, opaque;
    std::optional<std::pair<int, int>> destination, minSize, maxSize;
    std::optional<ShellRect> geometry;
    std::optional<ShellRect> damage;  // the bounds of what was damaged
};

struct Surface {
    FakeShell::Impl* shell = nullptr;
    wl_resource* resource = nullptr;
    wl_resource* xdgSurface = nullptr;
    wl_resource* toplevel = nullptr;
    wl_resource* viewport = nullptr;
    bool configured = false;  // the first configure sent
    SurfaceState pending;
    ShellFrame current;  // the state applied, its pixels those of the last buffer
};

}  // namespace fake_shell

struct FakeShell::Impl {
    ShellOptions options;
    xdesk::TempDir dir;
    std::string runtime, socket;
    wl_display* display = nullptr;
    int wake = -1;  // an eventfd: tasks are waiting, or the thread is to stop
    wl_event_source* wakeSource = nullptr;
    std::atomic<bool> stop{false};
    std::thread thread;

    mutable std::mutex lock;  // guards the three below
    std::vector<std::function<void()>> tasks;
    std::vector<ShellFrame> frames;
    bool anyViewport = false;

    // The compositor's thread's only.
    uint32_t serial = 1;
    uint32_t scale120 = 0;
    std::vector<wl_resource*> fractionalScales, pointers;
    std::set<wl_resource*> buffers;
    std::vector<fake_shell::Surface*> toplevels;

    void Post(std::function<void()> task);
    void Commit(fake_shell::Surface* s);
    // The globals of fake_shell_surface.cpp: wl_compositor, xdg_wm_base, wp_viewporter and
    // wp_fractional_scale_manager_v1 (as the options say).
    void AddSurfaceGlobals();
};
