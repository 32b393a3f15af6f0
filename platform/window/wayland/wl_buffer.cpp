// The Wayland back end's wl_shm buffers: one anonymous memory file each, mapped here and
// shared with the compositor.
#include <sys/mman.h>
#include <unistd.h>

#include <climits>

#include "platform/window/wayland/wl_internal.h"

namespace wl {

std::unique_ptr<Buffer> Buffer::Create(wl_shm* shm, int width, int height) {
    // Dividing INT_MAX instead of multiplying keeps the test itself from overflowing, and bounds
    // the int stride and the int32_t pool size below. At height 20000 the limit is 536870911 /
    // 20000 = 26843, so a width of 40000 is refused.
    if (width <= 0 || height <= 0 || width > INT_MAX / 4 / height) return nullptr;
    const int stride = width * 4;
    const size_t bytes = static_cast<size_t>(stride) * height;
    const int fd = memfd_create("wristsim-buffer", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    void* map = MAP_FAILED;
    // A new memfd is empty, and touching mapped pages past its end would raise SIGBUS, so it is
    // sized before it is mapped.
    if (ftruncate(fd, static_cast<off_t>(bytes)) == 0)
        map = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    std::unique_ptr<Buffer> b(new Buffer);
    b->m_pixels = static_cast<uint32_t*>(map);
    b->m_bytes = bytes;
    b->m_width = width;
    b->m_height = height;
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(bytes));
    b->m_buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);
    // The mapping and the descriptor duplicated for the compositor keep the memory alive.
    close(fd);
    // Static because libwayland keeps the listener's address and does not copy it.
    static const wl_buffer_listener listener = {OnRelease};
    wl_buffer_add_listener(b->m_buffer, &listener, b.get());
    return b;
}

Buffer::~Buffer() {
    if (m_buffer) wl_buffer_destroy(m_buffer);
    if (m_pixels) munmap(m_pixels, m_bytes);
}

void Buffer::OnRelease(void* data, wl_buffer*) {
    static_cast<Buffer*>(data)->m_busy = false;
}

}  // namespace wl
