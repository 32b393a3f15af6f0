// The test's compositor: libwayland-server's display, its globals bound with no implementation.
#include "tests/wayland/fake_compositor.h"

#include <sys/stat.h>
#include <wayland-server.h>

namespace {

void Bind(wl_client* client, void* data, uint32_t version, uint32_t id) {
    // The data pointer is the interface passed to wl_global_create, so this one function serves
    // all the globals.
    const auto* interface = static_cast<const wl_interface*>(data);
    wl_resource* resource = wl_resource_create(client, interface, static_cast<int>(version), id);
    if (!resource) wl_client_post_no_memory(client);
}

}  // namespace

FakeCompositor::FakeCompositor(const std::vector<const wl_interface*>& globals) {
    m_runtime = m_dir.File("runtime");
    // Each early return leaves m_display unset and the thread not started, which the destructor
    // checks for.
    if (mkdir(m_runtime.c_str(), 0700) != 0) return;
    m_socket = "wristsim-fake-0";
    setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);  // where wl_display_add_socket makes it
    wl_display* display = wl_display_create();
    if (!display || wl_display_add_socket(display, m_socket.c_str()) != 0) {
        if (display) wl_display_destroy(display);
        return;
    }
    for (const wl_interface* interface : globals)
        wl_global_create(display, interface, interface->version,
                         const_cast<wl_interface*>(interface), Bind);
    // Set before the thread starts, since its loop reads m_display.
    m_display = display;
    m_thread = std::thread([this] {
        wl_event_loop* loop = wl_display_get_event_loop(m_display);
        while (!m_stop) {
            // The 50 ms timeout bounds the wait when no client is active, so m_stop is noticed
            // soon.
            wl_event_loop_dispatch(loop, 50);
            wl_display_flush_clients(m_display);
        }
    });
}

FakeCompositor::~FakeCompositor() {
    m_stop = true;
    // The thread must have ended before the display it dispatches on is destroyed.
    if (m_thread.joinable()) m_thread.join();
    if (m_display) wl_display_destroy(m_display);
}
