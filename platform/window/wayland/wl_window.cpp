// The Wayland back end's window: an xdg_toplevel of a fixed size, undecorated, its pixels
// wl_shm buffers with alpha 0 outside the shape, its input and opaque regions the shape; at a
// fractional scale in logical units (wl_scale.cpp).
#include <algorithm>
#include <cmath>

#include "platform/window/wayland/wl_internal.h"

namespace wl {

namespace {

constexpr int kMaxSide = 16384;
// Buffers a window keeps: one shown, one on its way, one drawn meanwhile.
constexpr size_t kMaxBuffers = 3;

}  // namespace

std::unique_ptr<WlWindow> WlWindow::Create(Connection* c, native::Host* host,
                                           const native::WindowSpec& spec, std::string* error) {
    const int s = c->scale;
    const std::string problem = native::WindowSizeProblem(spec, s, kMaxSide);
    if (!problem.empty()) {
        if (error) *error = problem;
        return nullptr;
    }
    std::unique_ptr<WlWindow> w(new WlWindow(c, host, spec));
    if (!w->MakeRoles(spec)) {
        if (error) *error = "the Wayland compositor refused to create a window";
        return nullptr;
    }
    return w;
}

WlWindow::WlWindow(Connection* c, native::Host* host, const native::WindowSpec& spec)
    : m_c(c),
      m_host(host),
      m_role(spec.role),
      m_width(spec.width),
      m_height(spec.height),
      m_scale(c->scale),
      m_origin(spec.topLeft) {
    m_spans.Set(nullptr, 0, m_width, m_height);
    m_owner = dynamic_cast<const WlWindow*>(spec.owner);
    m_c->windows.push_back(this);
}

bool WlWindow::MakeRoles(const native::WindowSpec& spec) {
    m_surface = wl_compositor_create_surface(m_c->compositor);
    if (!m_surface) return false;
    if (!FollowFractionalScale() && m_scale > 1) wl_surface_set_buffer_scale(m_surface, m_scale);
    m_xdgSurface = xdg_wm_base_get_xdg_surface(m_c->wmBase, m_surface);
    static const xdg_surface_listener surface = {OnConfigure};
    xdg_surface_add_listener(m_xdgSurface, &surface, this);
    m_toplevel = xdg_surface_get_toplevel(m_xdgSurface);
    static const xdg_toplevel_listener toplevel = {OnToplevelConfigure, OnClose, nullptr, nullptr};
    xdg_toplevel_add_listener(m_toplevel, &toplevel, this);
    xdg_toplevel_set_title(m_toplevel, spec.title ? spec.title : "");
    xdg_toplevel_set_app_id(m_toplevel, spec.programClass ? spec.programClass : "wristsim");
    SetSizes();
    const bool box = m_role == native::Role::MessageBox;
    if (auto* owner = dynamic_cast<WlWindow*>(spec.owner); box && owner)
        xdg_toplevel_set_parent(m_toplevel, owner->Toplevel());
    if (m_c->decorations) {
        // The device draws its own outline and nothing around it; a box takes the
        // compositor's frame where it offers one.
        m_decoration =
            zxdg_decoration_manager_v1_get_toplevel_decoration(m_c->decorations, m_toplevel);
        zxdg_toplevel_decoration_v1_set_mode(m_decoration,
                                             box ? ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE
                                                 : ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE);
    }
    SetRegions();
    return true;
}

WlWindow::~WlWindow() {
    auto& all = m_c->windows;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    m_c->timers.KillAll(m_host);
    ForgetWindow(m_c, this);
    if (!m_c->display) return;
    if (m_fractionalScale) wp_fractional_scale_v1_destroy(m_fractionalScale);
    if (m_viewport) wp_viewport_destroy(m_viewport);
    if (m_decoration) zxdg_toplevel_decoration_v1_destroy(m_decoration);
    if (m_toplevel) xdg_toplevel_destroy(m_toplevel);
    if (m_xdgSurface) xdg_surface_destroy(m_xdgSurface);
    if (m_surface) wl_surface_destroy(m_surface);
    m_buffers.clear();
    Flush(m_c);
}

void WlWindow::ClientSize(int* width, int* height) const {
    *width = m_width;
    *height = m_height;
}

// Mapping is the initial commit without a buffer; the first buffer goes with the answer to
// the compositor's configure, already of the window's size and with its picture.
void WlWindow::Show() {
    if (m_shown) return;
    m_shown = true;
    m_mapping = true;
    m_configured = false;
    wl_surface_commit(m_surface);
    Flush(m_c);
}

void WlWindow::Hide() {
    if (!m_shown) return;
    m_shown = m_mapping = m_configured = m_due = false;
    wl_surface_attach(m_surface, nullptr, 0, 0);
    wl_surface_commit(m_surface);
    Flush(m_c);
}

void WlWindow::SetShape(const native::Rect* rects, size_t count) {
    m_shape.clear();
    if (rects) m_shape.assign(rects, rects + count);
    m_spans.Set(rects, count, m_width, m_height);
    SetRegions();
    // The regions take effect with the next buffer, whose alpha goes with them.
    m_due = m_configured;
    // The lent pixels outside the old shape are 0 now, which the core does not know.
    m_lentStale = m_lent != nullptr;
}

// One size, the least and the most: a tiling compositor floats such a window.
void WlWindow::SetSizes() {
    xdg_toplevel_set_min_size(m_toplevel, SurfaceWidth(), SurfaceHeight());
    xdg_toplevel_set_max_size(m_toplevel, SurfaceWidth(), SurfaceHeight());
}

void WlWindow::SetRegions() {
    std::vector<native::Rect> rects = m_shape;
    if (Fractional())
        rects = FractionalRegion();
    else if (m_spans.Whole())
        rects = {{0, 0, m_width, m_height}};
    wl_region* input = wl_compositor_create_region(m_c->compositor);
    wl_region* opaque = wl_compositor_create_region(m_c->compositor);
    for (const native::Rect& r : rects) {
        wl_region_add(input, r.left, r.top, r.right - r.left, r.bottom - r.top);
        // At a fractional scale a compositor may place the surface half a pixel off its
        // logical grid (kwin does), and an opaque logical pixel then covers buffer pixels
        // outside the outline, which it shows black: no opaque region there, only alpha.
        if (!Fractional()) wl_region_add(opaque, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    wl_surface_set_input_region(m_surface, input);
    wl_surface_set_opaque_region(m_surface, opaque);
    wl_region_destroy(input);
    wl_region_destroy(opaque);
}

void WlWindow::SetCursor(native::Cursor cursor) {
    m_cursor = cursor;
    if (m_c->pointer.over == this) ShowCursor(m_c, cursor);
}

native::Point WlWindow::ToScreen(double x, double y) const {
    if (Fractional()) {
        // Back to the core's pixel (x * scale / N), in the screen's pixels as the host divides
        // them by the back end's scale.
        const double k = m_scale120 * m_scale / (120.0 * Block());
        return {m_origin.x + static_cast<int>(std::floor(x * k)),
                m_origin.y + static_cast<int>(std::floor(y * k))};
    }
    return {m_origin.x + static_cast<int>(x * m_scale), m_origin.y + static_cast<int>(y * m_scale)};
}

void WlWindow::Present(const native::Image& surface, native::Rect r) {
    if (!m_configured) return;  // the first buffer goes with the configure's answer
    Draw(surface, r);
}

void WlWindow::CommitIfDue() {
    if (!m_due || !m_configured) return;
    const native::Image surface = m_host->Surface();
    if (!surface.pixels) return;
    Draw(surface, {0, 0, m_width, m_height});
}

Buffer* WlWindow::FreeBuffer(const Buffer* except) {
    const int w = m_width * Block(), h = m_height * Block();
    for (auto& b : m_buffers)
        if (!b->Busy() && b.get() != except && b->Width() == w && b->Height() == h) return b.get();
    // Buffers of another size are of a scale gone by.
    m_buffers.erase(std::remove_if(m_buffers.begin(), m_buffers.end(),
                                   [&](auto& b) {
                                       return !b->Busy() && b.get() != m_lent &&
                                              (b->Width() != w || b->Height() != h);
                                   }),
                    m_buffers.end());
    // The compositor holds them all: the frame waits for a release, which wakes the loop.
    if (m_buffers.size() >= kMaxBuffers) return nullptr;
    auto b = Buffer::Create(m_c->shm, w, h);
    if (!b) return nullptr;
    m_buffers.push_back(std::move(b));
    return m_buffers.back().get();
}

// The core draws into a buffer the compositor does not hold: when it holds the lent one, the
// next is lent holding the same pixels, so that the core paints only what changes. After a new
// shape the core is lent other pixels, not said to be kept, and paints the window anew.
native::Framebuffer WlWindow::LendSurface() {
    if (Block() != 1) {
        m_lent = nullptr;
        return {};
    }
    Buffer* const was = m_lent;
    if (!m_lent || m_lent->Busy() || m_lentStale) {
        Buffer* b = FreeBuffer(m_lentStale ? m_lent : nullptr);
        if (b && m_lent && !m_lentStale)
            std::copy_n(m_lent->Pixels(), static_cast<size_t>(m_width) * m_height, b->Pixels());
        // With every buffer held, the core draws into the one shown, a frame that may show
        // torn for as long as the compositor takes to read it.
        if (b) m_lent = b;
    }
    if (!m_lent) return {};
    const bool kept = was && !m_lentStale;
    m_lentStale = false;
    return {m_lent->Pixels(), m_width, m_height, kept};
}

void WlWindow::Draw(const native::Image& surface, native::Rect r) {
    if (m_due) r = {0, 0, m_width, m_height};
    // Lent pixels of a block size gone by are copied, until the core follows.
    const bool lent = m_lent && Block() == 1 && surface.pixels == m_lent->Pixels();
    Buffer* b = lent ? m_lent : FreeBuffer();
    if (!b) {
        m_due = true;
        return;
    }
    const int s = Block(), w = std::min(surface.width, m_width),
              h = std::min(surface.height, m_height);
    uint32_t* out = b->Pixels();
    if (lent) {
        // The core's pixels are the buffer's: their alpha is made where they changed.
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, h); ++y)
            m_spans.Row(y, std::max(r.left, 0), std::min(r.right, w),
                        out + static_cast<size_t>(y) * m_width,
                        out + static_cast<size_t>(y) * m_width);
    } else {
        const int stride = b->Width();
        std::vector<uint32_t> line(static_cast<size_t>(w));
        for (int y = 0; y < h; ++y) {
            m_spans.Row(y, 0, w, surface.pixels + static_cast<size_t>(y) * surface.stride,
                        line.data());
            uint32_t* row = out + static_cast<size_t>(y) * s * stride;
            for (int x = 0; x < w; ++x)
                std::fill_n(row + x * s, s, line[static_cast<size_t>(x)]);
            for (int i = 1; i < s; ++i)
                std::copy_n(row, stride, row + static_cast<size_t>(i) * stride);
        }
    }
    wl_surface_attach(m_surface, b->Handle(), 0, 0);
    if (m_due) {
        // With a buffer only: a geometry beyond the surface's (none at the initial commit) is
        // one mutter warns of, and will one day end the client for.
        xdg_surface_set_window_geometry(m_xdgSurface, 0, 0, SurfaceWidth(), SurfaceHeight());
        if (m_viewport) wp_viewport_set_destination(m_viewport, SurfaceWidth(), SurfaceHeight());
    }
    r = SurfaceDamage(r);
    wl_surface_damage(m_surface, r.left, r.top, r.right - r.left, r.bottom - r.top);
    wl_surface_commit(m_surface);
    b->SetBusy();
    m_due = false;
    Flush(m_c);
}

void WlWindow::OnConfigure(void* data, xdg_surface* surface, uint32_t serial) {
    auto* self = static_cast<WlWindow*>(data);
    xdg_surface_ack_configure(surface, serial);
    if (!self->m_shown) return;
    if (self->m_mapping) self->m_due = true;  // the first frame, whole
    self->m_mapping = false;
    self->m_configured = true;
}

// The size is the window's own whatever the compositor suggests (min = max tells it so).
void WlWindow::OnToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}

void WlWindow::OnClose(void* data, xdg_toplevel*) {
    auto* self = static_cast<WlWindow*>(data);
    if (self->m_host->Enabled()) self->m_host->CloseRequested();
}

}  // namespace wl
