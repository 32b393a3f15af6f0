// The X11 back end's painting: one XImage per window, in memory shared with the server where
// it offers that, from which only the presented rectangle goes to the window.
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/window/x11_internal.h"

namespace x11 {

namespace {

// Shared memory works only where the server can reach this process's memory: the attach is
// tried, and an error, as over a network, means plain images.
XImage* SharedImage(const Connection& c, int width, int height, XShmSegmentInfo* shm) {
    XImage* image =
        XShmCreateImage(c.display, c.visual, c.depth, ZPixmap, nullptr, shm, width, height);
    if (!image) return nullptr;
    shm->shmid =
        shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (shm->shmid < 0) {
        XDestroyImage(image);
        return nullptr;
    }
    shm->shmaddr = image->data = static_cast<char*>(shmat(shm->shmid, nullptr, 0));
    shm->readOnly = False;
    bool attached = false;
    if (shm->shmaddr != reinterpret_cast<char*>(-1)) {
        ErrorTrap trap(c.display);
        XShmAttach(c.display, shm);
        attached = !trap.Failed();
    }
    // Marked for removal now: the segment goes when both sides have let go, even should the
    // program be killed.
    shmctl(shm->shmid, IPC_RMID, nullptr);
    if (attached) return image;
    if (shm->shmaddr != reinterpret_cast<char*>(-1)) shmdt(shm->shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    return nullptr;
}

XImage* PlainImage(const Connection& c, int width, int height) {
    XImage* image =
        XCreateImage(c.display, c.visual, c.depth, ZPixmap, 0, nullptr, width, height, 32, 0);
    if (!image) return nullptr;
    image->data =
        static_cast<char*>(std::malloc(static_cast<size_t>(image->bytes_per_line) * height));
    if (image->data) return image;
    XDestroyImage(image);
    return nullptr;
}

void CopyPixels(const Connection& c, const native::Image& from, XImage* to, const native::Rect& r) {
    const bool direct = DirectPixels(c, to);
    for (int y = r.top; y < r.bottom; ++y) {
        const uint32_t* src = from.pixels + static_cast<size_t>(y) * from.stride;
        if (direct) {
            char* row = to->data + static_cast<size_t>(y) * to->bytes_per_line;
            std::memcpy(row + 4 * r.left, src + r.left, 4 * static_cast<size_t>(r.right - r.left));
            continue;
        }
        for (int x = r.left; x < r.right; ++x)
            XPutPixel(to, x, y, PixelFor(c, src[x] & 0xFFFFFF));
    }
}

// Whether the event is the server's word that a put into this window is done.
Bool IsPutOf(Display*, XEvent* e, XPointer arg) {
    const auto* window = reinterpret_cast<const X11Window*>(arg);
    return e->type == window->PutCompletionType() && e->xany.window == window->Id();
}

}  // namespace

bool X11Window::MakeImage() {
    if (m_image) return true;
    if (!m_gc) {
        XGCValues values{};
        values.graphics_exposures = False;
        m_gc = XCreateGC(m_c->display, m_id, GCGraphicsExposures, &values);
    }
    if (m_c->shm) m_image = SharedImage(*m_c, m_width, m_height, &m_shm);
    m_shared = m_image != nullptr;
    if (!m_image) m_image = PlainImage(*m_c, m_width, m_height);
    return m_image != nullptr;
}

void X11Window::FreeImage() {
    if (!m_image) return;
    if (m_shared) {
        XShmDetach(m_c->display, &m_shm);
        XSync(m_c->display, False);  // the server lets go before the memory does
        shmdt(m_shm.shmaddr);
        m_image->data = nullptr;
    }
    XDestroyImage(m_image);
    m_image = nullptr;
    m_putPending = false;
}

// The server reads the shared image when it gets to the put; the pixels are not touched
// before it says it has.
void X11Window::WaitForPut() {
    if (!m_putPending) return;
    XEvent e;
    XIfEvent(m_c->display, &e, IsPutOf, reinterpret_cast<XPointer>(this));
    m_putPending = false;
}

void X11Window::Present(const native::Image& surface, native::Rect r) {
    // The shape's extent bounds what can show; a window not yet shown shows nothing.
    r.left = std::max({r.left, m_shapeExtent.left, 0});
    r.top = std::max({r.top, m_shapeExtent.top, 0});
    r.right = std::min({r.right, m_shapeExtent.right, surface.width, m_width});
    r.bottom = std::min({r.bottom, m_shapeExtent.bottom, surface.height, m_height});
    if (!surface.pixels || r.left >= r.right || r.top >= r.bottom || !m_mapped) return;
    if (!MakeImage()) return;
    WaitForPut();
    CopyPixels(*m_c, surface, m_image, r);
    const unsigned w = r.right - r.left, h = r.bottom - r.top;
    if (m_shared) {
        XShmPutImage(m_c->display, m_id, m_gc, m_image, r.left, r.top, r.left, r.top, w, h, True);
        m_putPending = true;
    } else {
        XPutImage(m_c->display, m_id, m_gc, m_image, r.left, r.top, r.left, r.top, w, h);
    }
    XFlush(m_c->display);
}

}  // namespace x11
