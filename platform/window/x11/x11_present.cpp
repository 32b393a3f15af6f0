// The X11 back end's painting: one XImage per window, in memory shared with the server where
// it offers that, from which only the presented rectangle goes to the window. Where the
// image's pixels are the core's own format (32 bits, 0x00RRGGBB in this machine's order, no
// padding), they are lent to the core, which draws straight into them: the frame is kept
// once and nothing is copied. Else (another format, or a scale S above 1, where each of the
// core's pixels is an S x S block of the image's) the core keeps its surface, and Present
// copies from it only the pixels that changed. An ARGB window (under a compositor) is never
// lent its pixels: the image holds each with its alpha, which the copy sets (x11_alpha.cpp).
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/window/x11/x11_internal.h"

namespace x11 {

namespace {

constexpr unsigned long kSharedPutBytes = 4 * 1024;

// Shared memory works only where the server can reach this process's memory: the attach is
// tried, and an error, as over a network, means plain images.
XImage* SharedImage(const Connection& c, Visual* visual, int depth, int width, int height,
                    XShmSegmentInfo* shm) {
    XImage* image = XShmCreateImage(c.display, visual, depth, ZPixmap, nullptr, shm, width, height);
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

XImage* PlainImage(const Connection& c, Visual* visual, int depth, int width, int height) {
    XImage* image =
        XCreateImage(c.display, visual, depth, ZPixmap, 0, nullptr, width, height, 32, 0);
    if (!image) return nullptr;
    image->data =
        static_cast<char*>(std::calloc(static_cast<size_t>(image->bytes_per_line), height));
    if (image->data) return image;
    XDestroyImage(image);
    return nullptr;
}

bool IsEmpty(const native::Rect& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

native::Rect Union(const native::Rect& a, const native::Rect& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

native::Rect Intersection(const native::Rect& a, const native::Rect& b) {
    const native::Rect r{std::max(a.left, b.left), std::max(a.top, b.top),
                         std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return IsEmpty(r) ? native::Rect() : r;
}

bool Covers(const native::Rect& outer, const native::Rect& inner) {
    return IsEmpty(inner) || (outer.left <= inner.left && outer.top <= inner.top &&
                              outer.right >= inner.right && outer.bottom >= inner.bottom);
}

// CopyChanged at a scale above 1: what the image holds of a pixel is its block's first.
native::Rect CopyChangedScaled(const native::Image& from, XImage* to, const native::Rect& r,
                               int scale) {
    native::Rect changed;
    for (int y = r.top; y < r.bottom; ++y) {
        const uint32_t* src = from.pixels + static_cast<size_t>(y) * from.stride;
        char* row = to->data + static_cast<size_t>(y) * scale * to->bytes_per_line;
        auto* dst = reinterpret_cast<uint32_t*>(row);
        int first = r.left, last = r.right;
        while (first < last && dst[first * scale] == src[first])
            ++first;
        if (first == last) continue;
        while (dst[(last - 1) * scale] == src[last - 1])
            --last;
        for (int x = first; x < last; ++x)
            std::fill_n(dst + x * scale, scale, src[x]);
        // The block's other rows are its first row's.
        const size_t bytes = 4 * static_cast<size_t>(last - first) * scale;
        for (int i = 1; i < scale; ++i)
            std::memcpy(row + i * to->bytes_per_line + 4 * first * scale, row + 4 * first * scale,
                        bytes);
        changed = Union(changed, {first, y, last, y + 1});
    }
    return changed;
}

// Copies the rectangle of the surface into the image, and answers the part of it whose pixels
// differ from what the image held, which is all the server needs to be sent: a repaint of the
// whole window after a press changes the LCD's place alone.
native::Rect CopyChanged(const Connection& c, const native::Image& from, XImage* to,
                         const native::Rect& r, int scale) {
    if (!DirectPixels(c, to)) {
        for (int y = r.top * scale; y < r.bottom * scale; ++y)
            for (int x = r.left * scale; x < r.right * scale; ++x)
                XPutPixel(
                    to, x, y,
                    PixelFor(
                        c, from.pixels[static_cast<size_t>(y / scale) * from.stride + x / scale]));
        return r;
    }
    if (scale > 1) return CopyChangedScaled(from, to, r, scale);
    native::Rect changed;
    const size_t width = static_cast<size_t>(r.right - r.left);
    for (int y = r.top; y < r.bottom; ++y) {
        const uint32_t* src = from.pixels + static_cast<size_t>(y) * from.stride;
        auto* dst =
            reinterpret_cast<uint32_t*>(to->data + static_cast<size_t>(y) * to->bytes_per_line);
        if (std::memcmp(dst + r.left, src + r.left, 4 * width) == 0) continue;
        int first = r.left, last = r.right;
        while (dst[first] == src[first])
            ++first;
        while (dst[last - 1] == src[last - 1])
            --last;
        std::memcpy(dst + first, src + first, 4 * static_cast<size_t>(last - first));
        changed = Union(changed, {first, y, last, y + 1});
    }
    return changed;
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
    const int w = m_width * m_scale, h = m_height * m_scale;
    if (m_c->shm) m_image = SharedImage(*m_c, m_visual, m_depth, w, h, &m_shm);
    m_shared = m_image != nullptr;
    if (!m_image) m_image = PlainImage(*m_c, m_visual, m_depth, w, h);
    // Nothing of a new image has been sent yet, or painted.
    NoteDamage({0, 0, m_width, m_height});
    m_framed = false;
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
    m_putPending = m_lent = m_framed = false;
}

// The server reads the shared image when it gets to the put; the pixels are not touched
// before it says it has.
void X11Window::WaitForPut() {
    if (!m_putPending) return;
    XEvent e;
    XIfEvent(m_c->display, &e, IsPutOf, reinterpret_cast<XPointer>(this));
    m_putPending = false;
}

// The core repaints what the Expose lost all the same, as on every Expose; its pixels are
// those already put, and the first frame need not wait for that paint.
void X11Window::PutFramed() {
    if (!m_framed || !m_image) return;
    m_framed = false;
    const native::Rect r = Intersection(m_damage, m_shapeExtent);
    m_damage = native::Rect();
    if (IsEmpty(r)) return;
    PutNow(r);
}

void X11Window::NoteDamage(native::Rect r) {
    m_damage = Union(m_damage, Intersection(r, {0, 0, m_width, m_height}));
}

native::Framebuffer X11Window::LendSurface() {
    // An ARGB window's image holds the alpha too, which the core's pixels have not.
    if (m_scale != 1 || Blended() || !MakeImage() || !DirectPixels(*m_c, m_image) ||
        m_image->bytes_per_line != 4 * m_width)
        return {};
    // The core draws next: not into pixels the server may still be reading.
    WaitForPut();
    m_lent = true;
    return {reinterpret_cast<uint32_t*>(m_image->data), m_width, m_height};
}

void X11Window::PutNow(native::Rect put) {
    const int s = m_scale;
    const unsigned w = (put.right - put.left) * s, h = (put.bottom - put.top) * s;
    // A few pixels cost less through the connection than the server's notice that a shared
    // put is done, and the wake-up to read it; the LCD's place (26 KB) already shows sooner
    // shared, the server copying it straight from the image instead of reading it off the
    // connection first.
    if (m_shared && 4ul * w * h >= kSharedPutBytes) {
        XShmPutImage(m_c->display, m_id, m_gc, m_image, put.left * s, put.top * s, put.left * s,
                     put.top * s, w, h, True);
        m_putPending = true;
    } else {
        XPutImage(m_c->display, m_id, m_gc, m_image, put.left * s, put.top * s, put.left * s,
                  put.top * s, w, h);
    }
    XFlush(m_c->display);
    m_presented = true;
}

void X11Window::Present(const native::Image& surface, native::Rect r) {
    // The shape's extent bounds what can show; a window not yet shown shows nothing.
    const bool blended = Blended();
    if (!blended) r = Intersection(r, m_shapeExtent);
    r = Intersection(r,
                     {0, 0, std::min(surface.width, m_width), std::min(surface.height, m_height)});
    if (!m_mapped && m_lent && m_image &&
        surface.pixels == reinterpret_cast<const uint32_t*>(m_image->data))
        m_framed = true;
    if (!surface.pixels || IsEmpty(r) || !m_mapped) return;
    if (!MakeImage()) return;
    WaitForPut();
    // What the server lost (exposed) goes again, changed or not; outside the shape nothing
    // shows, and should the shape grow, the server exposes what it uncovers. An ARGB window
    // shows its whole rectangle, clear outside the shape, where the server may have filled
    // it with anything: all that it lost goes at once.
    if (!blended) m_damage = Intersection(m_damage, m_shapeExtent);
    const native::Rect lost = blended ? m_damage : Intersection(m_damage, r);
    if (blended || Covers(r, m_damage)) m_damage = native::Rect();
    // Lent pixels are the image's already: all that was presented goes.
    const bool lent = surface.pixels == reinterpret_cast<const uint32_t*>(m_image->data);
    const native::Rect changed =
        lent        ? r
        : Blended() ? CopyBlended(*m_c, surface, m_image, r, m_scale, m_alpha, m_width)
                    : CopyChanged(*m_c, surface, m_image, r, m_scale);
    const native::Rect put = Union(changed, lost);
    if (IsEmpty(put)) return;
    PutNow(put);
}

}  // namespace x11
