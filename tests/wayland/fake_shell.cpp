// The fake shell's display and thread, the test's tasks on it, and the globals that are not the
// surfaces': wl_shm, wl_output and wl_seat.
#include <linux/input-event-codes.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wayland-server-protocol.h>

#include <algorithm>

#include "tests/wayland/fake_shell_internal.h"

using fake_shell::Buffer;
using fake_shell::Pool;

namespace {

// Holds only for resources whose user data is the Impl, such as wl_shm, wl_seat and wl_pointer. A
// wl_buffer carries a Buffer and a wl_shm_pool a shared_ptr, and the cast would not notice the
// difference.
FakeShell::Impl* ImplOf(wl_resource* r) {
    return static_cast<FakeShell::Impl*>(wl_resource_get_user_data(r));
}

void DestroyResource(wl_client*, wl_resource* r) {
    wl_resource_destroy(r);
}

// wl_buffer: its user data the Buffer, which goes with it.
const struct wl_buffer_interface kBuffer = {DestroyResource};

// The format, the last argument, is dropped, and the geometry is kept as the client gave it:
// PixelsOf checks it against the pool at each commit.
void CreateBuffer(wl_client* client, wl_resource* poolResource, uint32_t id, int32_t offset,
                  int32_t width, int32_t height, int32_t stride, uint32_t) {
    auto* pool = static_cast<std::shared_ptr<Pool>*>(wl_resource_get_user_data(poolResource));
    wl_resource* r = wl_resource_create(client, &wl_buffer_interface, 1, id);
    // The copied shared_ptr keeps the mapping alive when the client destroys its wl_shm_pool
    // before the buffer, which the protocol allows.
    auto* b = new Buffer{*pool, offset, width, height, stride};
    wl_resource_set_implementation(r, &kBuffer, b, [](wl_resource* resource) {
        auto* buffer = static_cast<Buffer*>(wl_resource_get_user_data(resource));
        // Commit looks a buffer up in this set before it reads it, so the entry has to go with the
        // resource. The delete may drop the pool's last reference and unmap it.
        buffer->pool->shell->buffers.erase(resource);
        delete buffer;
    });
    (*pool)->shell->buffers.insert(r);
}

void ResizePool(wl_client*, wl_resource* r, int32_t size) {
    // The buffers share this Pool and hold offsets, not pointers, so they follow the mapping when
    // it moves.
    auto* pool = static_cast<std::shared_ptr<Pool>*>(wl_resource_get_user_data(r));
    (*pool)->Map(static_cast<size_t>(size));
}

const struct wl_shm_pool_interface kPool = {CreateBuffer, DestroyResource, ResizePool};

void CreatePool(wl_client* client, wl_resource* shm, uint32_t id, int32_t fd, int32_t size) {
    auto pool = std::make_shared<Pool>();
    pool->shell = ImplOf(shm);
    // From here the Pool owns the descriptor, and the early return below closes it through the
    // destructor.
    pool->fd = fd;
    // A negative size turns into a huge size_t and mmap refuses it, as it does zero; both end in
    // the no-memory error.
    if (!pool->Map(static_cast<size_t>(size))) {
        wl_client_post_no_memory(client);
        return;
    }
    wl_resource* r = wl_resource_create(client, &wl_shm_pool_interface, 1, id);
    wl_resource_set_implementation(
        r, &kPool, new std::shared_ptr<Pool>(pool), [](wl_resource* resource) {
            delete static_cast<std::shared_ptr<Pool>*>(wl_resource_get_user_data(resource));
        });
}

const struct wl_shm_interface kShm = {CreatePool};

void BindShm(wl_client* client, void* data, uint32_t version, uint32_t id) {
    wl_resource* r = wl_resource_create(client, &wl_shm_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(r, &kShm, data, nullptr);
    // Both formats take four bytes a pixel, which PixelsOf relies on.
    wl_shm_send_format(r, WL_SHM_FORMAT_ARGB8888);
    wl_shm_send_format(r, WL_SHM_FORMAT_XRGB8888);
}

const struct wl_output_interface kOutput = {DestroyResource};

void BindOutput(wl_client* client, void* data, uint32_t version, uint32_t id) {
    auto* shell = static_cast<FakeShell::Impl*>(data);
    wl_resource* r =
        wl_resource_create(client, &wl_output_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(r, &kOutput, data, nullptr);
    wl_output_send_geometry(r, 0, 0, 300, 200, WL_OUTPUT_SUBPIXEL_UNKNOWN, "wristsim", "fake",
                            WL_OUTPUT_TRANSFORM_NORMAL);
    wl_output_send_mode(r, WL_OUTPUT_MODE_CURRENT | WL_OUTPUT_MODE_PREFERRED, 1920, 1080, 60000);
    // The scale and done events came with version 2 of wl_output; a client bound at version 1 does
    // not know them.
    if (version >= 2) {
        wl_output_send_scale(r, shell->options.outputScale);
        wl_output_send_done(r);
    }
}

void SetCursor(wl_client*, wl_resource*, uint32_t, wl_resource*, int32_t, int32_t) {}

const struct wl_pointer_interface kPointer = {SetCursor, DestroyResource};

void GetPointer(wl_client* client, wl_resource* seat, uint32_t id) {
    FakeShell::Impl* shell = ImplOf(seat);
    wl_resource* r =
        wl_resource_create(client, &wl_pointer_interface, wl_resource_get_version(seat), id);
    // Taken off the list as it is destroyed, by request or by the client's leaving, so that Press
    // never sends to a freed resource.
    wl_resource_set_implementation(r, &kPointer, shell, [](wl_resource* resource) {
        auto& all = ImplOf(resource)->pointers;
        all.erase(std::remove(all.begin(), all.end(), resource), all.end());
    });
    shell->pointers.push_back(r);
}

void GetKeyboard(wl_client*, wl_resource* seat, uint32_t) {
    // A protocol error is fatal to the client, so the new id needs no resource.
    wl_resource_post_error(seat, WL_SEAT_ERROR_MISSING_CAPABILITY, "no keyboard here");
}

void GetTouch(wl_client*, wl_resource* seat, uint32_t) {
    wl_resource_post_error(seat, WL_SEAT_ERROR_MISSING_CAPABILITY, "no touch here");
}

const struct wl_seat_interface kSeat = {GetPointer, GetKeyboard, GetTouch, DestroyResource};

void BindSeat(wl_client* client, void* data, uint32_t version, uint32_t id) {
    wl_resource* r = wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(r, &kSeat, data, nullptr);
    wl_seat_send_capabilities(r, WL_SEAT_CAPABILITY_POINTER);
    if (version >= 2) wl_seat_send_name(r, "seat0");
}

void SendFrame(wl_resource* pointer) {
    // The frame event exists from version 5 of wl_pointer, and the pointer has the version its
    // seat was bound at.
    if (wl_resource_get_version(pointer) >= 5) wl_pointer_send_frame(pointer);
}

}  // namespace

namespace fake_shell {

Pool::~Pool() {
    if (data) munmap(data, size);
    if (fd >= 0) close(fd);
}

bool Pool::Map(size_t bytes) {
    // The new mapping is made before the old one is dropped, so a failure leaves data and size as
    // they were.
    void* map = mmap(nullptr, bytes, PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) return false;
    if (data) munmap(data, size);
    data = map;
    size = bytes;
    return true;
}

}  // namespace fake_shell

// May be called from any thread. Tasks run later on the compositor's thread, in the order posted;
// the push comes before the write, so the woken loop finds the task.
void FakeShell::Impl::Post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> hold(lock);
        tasks.push_back(std::move(task));
    }
    const uint64_t one = 1;
    // Fails only on a counter at its most, which wakes the loop all the same.
    [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
}

FakeShell::FakeShell(const ShellOptions& options) : m(new Impl) {
    m->options = options;
    m->scale120 = options.preferredScale;
    m->runtime = m->dir.File("runtime");
    if (mkdir(m->runtime.c_str(), 0700) != 0) return;
    m->socket = "wristsim-shell-0";
    setenv("XDG_RUNTIME_DIR", m->runtime.c_str(), 1);  // where wl_display_add_socket makes it
    m->wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    wl_display* display = wl_display_create();
    // On failure m->display stays null, which is what Running() reports, and no thread is started.
    if (m->wake < 0 || !display || wl_display_add_socket(display, m->socket.c_str()) != 0) {
        if (display) wl_display_destroy(display);
        return;
    }
    // The versions bound the requests a client may send; raising one may need more entries in the
    // handler tables.
    wl_global_create(display, &wl_shm_interface, 1, m.get(), BindShm);
    wl_global_create(display, &wl_output_interface, 2, m.get(), BindOutput);
    if (options.pointer) wl_global_create(display, &wl_seat_interface, 5, m.get(), BindSeat);
    // Set before AddSurfaceGlobals, which creates its globals on it.
    m->display = display;
    m->AddSurfaceGlobals();
    wl_event_loop* loop = wl_display_get_event_loop(display);
    m->wakeSource = wl_event_loop_add_fd(
        loop, m->wake, WL_EVENT_READABLE,
        [](int fd, uint32_t, void* data) {
            uint64_t count = 0;
            // The read sets the counter back to zero; left readable, the descriptor would wake the
            // loop again and again. Several posts may come as one wake, so the whole list is
            // taken.
            if (read(fd, &count, sizeof count) < 0) return 0;
            auto* shell = static_cast<Impl*>(data);
            std::vector<std::function<void()>> tasks;
            {
                std::lock_guard<std::mutex> hold(shell->lock);
                // Swapped out so that tasks run without the lock. A task posted meanwhile writes
                // to the eventfd again and waits for the next round.
                tasks.swap(shell->tasks);
            }
            for (auto& task : tasks)
                task();
            return 0;
        },
        m.get());
    m->thread = std::thread([impl = m.get(), loop] {
        while (!impl->stop) {
            // Events queued by the last round are sent before the dispatch, which blocks without a
            // timeout.
            wl_display_flush_clients(impl->display);
            wl_event_loop_dispatch(loop, -1);
        }
    });
}

FakeShell::~FakeShell() {
    if (m->thread.joinable()) {
        // Posted rather than set directly, because only the eventfd wakes a thread blocked in the
        // dispatch.
        m->Post([impl = m.get()] { impl->stop = true; });
        m->thread.join();
    }
    // Removed while the display's event loop still exists, and before its descriptor is closed.
    if (m->wakeSource) wl_event_source_remove(m->wakeSource);
    if (m->display) {
        // The resources' destroy functions still use the Impl, so the clients go while m is alive.
        wl_display_destroy_clients(m->display);
        wl_display_destroy(m->display);
    }
    if (m->wake >= 0) close(m->wake);
}

bool FakeShell::Running() const {
    return m->display != nullptr;
}
const std::string& FakeShell::RuntimeDir() const {
    return m->runtime;
}
const std::string& FakeShell::Socket() const {
    return m->socket;
}

bool FakeShell::WaitForFrames(size_t count) const {
    return xdesk::WaitUntil([&] { return FrameCount() >= count; });
}

size_t FakeShell::FrameCount() const {
    std::lock_guard<std::mutex> hold(m->lock);
    return m->frames.size();
}

ShellFrame FakeShell::Frame(size_t index) const {
    // The copy is made under the lock, as a push_back on the other thread may move the frames. An
    // index out of range throws.
    std::lock_guard<std::mutex> hold(m->lock);
    return m->frames.at(index);
}

bool FakeShell::AnyViewport() const {
    std::lock_guard<std::mutex> hold(m->lock);
    return m->anyViewport;
}

void FakeShell::SetPreferredScale(uint32_t scale120) {
    m->Post([impl = m.get(), scale120] {
        // Kept as well as sent: objects made later get it from GetFractionalScale.
        impl->scale120 = scale120;
        for (wl_resource* r : impl->fractionalScales)
            wp_fractional_scale_v1_send_preferred_scale(r, scale120);
    });
}

void FakeShell::Close() {
    m->Post([impl = m.get()] {
        for (fake_shell::Surface* s : impl->toplevels)
            xdg_toplevel_send_close(s->toplevel);
    });
}

void FakeShell::Press(double x, double y) {
    m->Post([impl = m.get(), x, y] {
        // Without a toplevel the press is dropped, not kept for later.
        if (impl->toplevels.empty()) return;
        wl_resource* surface = impl->toplevels.front()->resource;
        for (wl_resource* p : impl->pointers) {
            // An event may name only objects of the client it goes to.
            if (wl_resource_get_client(p) != wl_resource_get_client(surface)) continue;
            // A button event carries no position or surface; the enter before it gives both.
            wl_pointer_send_enter(p, impl->serial++, surface, wl_fixed_from_double(x),
                                  wl_fixed_from_double(y));
            SendFrame(p);
            wl_pointer_send_button(p, impl->serial++, 1000, BTN_LEFT,
                                   WL_POINTER_BUTTON_STATE_PRESSED);
            SendFrame(p);
            wl_pointer_send_button(p, impl->serial++, 1010, BTN_LEFT,
                                   WL_POINTER_BUTTON_STATE_RELEASED);
            SendFrame(p);
        }
    });
}
