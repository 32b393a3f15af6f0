// The fake shell's surfaces: wl_compositor's surfaces and regions, their xdg-shell roles, their
// viewports and fractional scales, and the commit that applies and records them.
#include <algorithm>
#include <cstring>

#include "tests/wayland/fake_shell_internal.h"

using fake_shell::Buffer;
using fake_shell::Surface;

namespace {

using Rects = std::vector<ShellRect>;

FakeShell::Impl* ImplOf(wl_resource* r) {
    return static_cast<FakeShell::Impl*>(wl_resource_get_user_data(r));
}

// A role's or viewport's surface; nullptr once the surface has gone.
Surface* SurfaceOf(wl_resource* r) {
    return static_cast<Surface*>(wl_resource_get_user_data(r));
}

void DestroyResource(wl_client*, wl_resource* r) {
    wl_resource_destroy(r);
}

// The smallest rectangle around both, which may cover points in neither: 10 x 10 at (0,0) with 10
// x 10 at (20,5) gives 30 x 15 at (0,0). With no rectangle yet the result is b alone, not b
// stretched to the origin.
ShellRect Bounds(const std::optional<ShellRect>& a, const ShellRect& b) {
    if (!a) return b;
    const int x0 = std::min(a->x, b.x), y0 = std::min(a->y, b.y);
    const int x1 = std::max(a->x + a->width, b.x + b.width);
    const int y1 = std::max(a->y + a->height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// wl_region: only adds are recorded; a subtract is a request the client does not make.
void AddToRegion(wl_client*, wl_resource* r, int32_t x, int32_t y, int32_t w, int32_t h) {
    static_cast<Rects*>(wl_resource_get_user_data(r))->push_back({x, y, w, h});
}
void SubtractFromRegion(wl_client*, wl_resource* r, int32_t, int32_t, int32_t, int32_t) {
    // The error ends the client, so a region recorded wrongly cannot pass unnoticed into a frame.
    wl_resource_post_error(r, 0, "the test's compositor does not subtract from regions");
}
const struct wl_region_interface kRegion = {DestroyResource, AddToRegion, SubtractFromRegion};

// No region stands for the whole surface, which this client never asks for.
Rects RectsOf(wl_resource* region) {
    // A copy, since the client may change or destroy its wl_region as soon as it has set it.
    return region ? *static_cast<Rects*>(wl_resource_get_user_data(region)) : Rects();
}

void Attach(wl_client*, wl_resource* r, wl_resource* buffer, int32_t, int32_t) {
    // A null buffer is stored as a set optional holding nullptr, apart from no attach at all,
    // though Commit records a frame for neither. The offset arguments are ignored.
    SurfaceOf(r)->pending.buffer = buffer;
}
void Damage(wl_client*, wl_resource* r, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto& damage = SurfaceOf(r)->pending.damage;
    // Several damage requests before one commit grow a single bounding rectangle.
    damage = Bounds(damage, {x, y, w, h});
}
void Frame(wl_client* client, wl_resource*, uint32_t id) {
    // Done at once: the test shows nothing, so each frame is as good as shown.
    wl_resource* callback = wl_resource_create(client, &wl_callback_interface, 1, id);
    // The done event is the callback's only one and ends it, so the resource is destroyed right
    // after.
    wl_callback_send_done(callback, 0);
    wl_resource_destroy(callback);
}
void SetOpaque(wl_client*, wl_resource* r, wl_resource* region) {
    SurfaceOf(r)->pending.opaque = RectsOf(region);
}
void SetInput(wl_client*, wl_resource* r, wl_resource* region) {
    SurfaceOf(r)->pending.input = RectsOf(region);
}
void Commit(wl_client*, wl_resource* r) {
    Surface* s = SurfaceOf(r);
    s->shell->Commit(s);
}
void SetTransform(wl_client*, wl_resource*, int32_t) {}
void SetScale(wl_client*, wl_resource* r, int32_t scale) {
    SurfaceOf(r)->pending.bufferScale = scale;
}
void DamageBuffer(wl_client*, wl_resource* r, int32_t, int32_t, int32_t, int32_t) {
    // ShellFrame keeps damage in surface units, and nothing here converts from buffer pixels.
    wl_resource_post_error(r, 0, "the test's compositor takes damage in surface units");
}

// The order is the protocol's. The null entry is the offset request of version 5, which cannot
// arrive: wl_compositor is offered at version 4 and surfaces take its version.
const struct wl_surface_interface kSurface = {DestroyResource, Attach,       Damage, Frame,
                                              SetOpaque,       SetInput,     Commit, SetTransform,
                                              SetScale,        DamageBuffer, nullptr};

// Its roles and viewport outlive it as objects of no surface.
void SurfaceGone(wl_resource* r) {
    Surface* s = SurfaceOf(r);
    // The null is what the handlers of these objects test for; with the old pointer left in, a
    // late request would write to the deleted Surface.
    for (wl_resource* other : {s->xdgSurface, s->toplevel, s->viewport})
        if (other) wl_resource_set_user_data(other, nullptr);
    // Close and Press go through this list, so the surface leaves it before the delete.
    auto& all = s->shell->toplevels;
    all.erase(std::remove(all.begin(), all.end(), s), all.end());
    delete s;
}

void CreateSurface(wl_client* client, wl_resource* compositor, uint32_t id) {
    wl_resource* r =
        wl_resource_create(client, &wl_surface_interface, wl_resource_get_version(compositor), id);
    auto* s = new Surface;
    s->shell = ImplOf(compositor);
    s->resource = r;
    // The resource owns the Surface: SurfaceGone deletes it on the client's destroy request and on
    // its disconnect alike.
    wl_resource_set_implementation(r, &kSurface, s, SurfaceGone);
}

void CreateRegion(wl_client* client, wl_resource*, uint32_t id) {
    wl_resource* r = wl_resource_create(client, &wl_region_interface, 1, id);
    wl_resource_set_implementation(r, &kRegion, new Rects, [](wl_resource* resource) {
        delete static_cast<Rects*>(wl_resource_get_user_data(resource));
    });
}

const struct wl_compositor_interface kCompositor = {CreateSurface, CreateRegion};

// xdg_toplevel: the sizes are double-buffered; a move is the compositor's to run, and this one
// runs none.
void SetParent(wl_client*, wl_resource*, wl_resource*) {}
void SetString(wl_client*, wl_resource*, const char*) {}
void ShowMenu(wl_client*, wl_resource*, wl_resource*, uint32_t, int32_t, int32_t) {}
void Move(wl_client*, wl_resource*, wl_resource*, uint32_t) {}
void Resize(wl_client*, wl_resource*, wl_resource*, uint32_t, uint32_t) {}
void SetMaxSize(wl_client*, wl_resource* r, int32_t w, int32_t h) {
    // Waits in pending until the wl_surface is committed; once the surface has gone the request
    // does nothing.
    if (Surface* s = SurfaceOf(r)) s->pending.maxSize = std::make_pair(w, h);
}
void SetMinSize(wl_client*, wl_resource* r, int32_t w, int32_t h) {
    if (Surface* s = SurfaceOf(r)) s->pending.minSize = std::make_pair(w, h);
}
// Serves the requests to maximize, unmaximize, leave fullscreen and minimize, all of them ignored.
void NoArguments(wl_client*, wl_resource*) {}
void SetFullscreen(wl_client*, wl_resource*, wl_resource*) {}

// Entries stand in protocol order. Several share a signature, so swapping SetMaxSize and
// SetMinSize, for one, would still compile.
const struct xdg_toplevel_interface kToplevel = {
    DestroyResource, SetParent,  SetString,   SetString,   ShowMenu,      Move,        Resize,
    SetMaxSize,      SetMinSize, NoArguments, NoArguments, SetFullscreen, NoArguments, NoArguments};

void GetToplevel(wl_client* client, wl_resource* r, uint32_t id) {
    Surface* s = SurfaceOf(r);
    wl_resource* toplevel =
        wl_resource_create(client, &xdg_toplevel_interface, wl_resource_get_version(r), id);
    wl_resource_set_implementation(toplevel, &kToplevel, s, nullptr);
    // The resource is made even for a surface that has gone, as the client has already taken the
    // id for it.
    if (!s) return;
    s->toplevel = toplevel;
    // Press aims at the first of this list, the oldest toplevel still there. No configure is sent
    // yet; Commit does that.
    s->shell->toplevels.push_back(s);
}
void GetPopup(wl_client*, wl_resource* r, uint32_t, wl_resource*, wl_resource*) {
    wl_resource_post_error(r, XDG_WM_BASE_ERROR_INVALID_POPUP_PARENT, "no popups here");
}
void SetGeometry(wl_client*, wl_resource* r, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (Surface* s = SurfaceOf(r)) s->pending.geometry = ShellRect{x, y, w, h};
}
// The serial is not checked, and a buffer is recorded whether or not the configure was
// acknowledged.
void AckConfigure(wl_client*, wl_resource*, uint32_t) {}

const struct xdg_surface_interface kXdgSurface = {DestroyResource, GetToplevel, GetPopup,
                                                  SetGeometry, AckConfigure};

void CreatePositioner(wl_client*, wl_resource* r, uint32_t) {
    wl_resource_post_error(r, XDG_WM_BASE_ERROR_INVALID_POSITIONER, "no positioners here");
}
void GetXdgSurface(wl_client* client, wl_resource* base, uint32_t id, wl_resource* surface) {
    Surface* s = SurfaceOf(surface);
    wl_resource* r =
        wl_resource_create(client, &xdg_surface_interface, wl_resource_get_version(base), id);
    wl_resource_set_implementation(r, &kXdgSurface, s, nullptr);
    // Commit sends the closing configure event through this resource.
    s->xdgSurface = r;
}
void Pong(wl_client*, wl_resource*, uint32_t) {}

const struct xdg_wm_base_interface kWmBase = {DestroyResource, CreatePositioner, GetXdgSurface,
                                              Pong};

void SetSource(wl_client*, wl_resource*, wl_fixed_t, wl_fixed_t, wl_fixed_t, wl_fixed_t) {}
void SetDestination(wl_client*, wl_resource* r, int32_t w, int32_t h) {
    // The protocol's -1, -1 removes the destination, and it is recorded unchanged, matching
    // ShellFrame's -1 for none.
    if (Surface* s = SurfaceOf(r)) s->pending.destination = std::make_pair(w, h);
}

const struct wp_viewport_interface kViewport = {DestroyResource, SetSource, SetDestination};

void GetViewport(wl_client* client, wl_resource* viewporter, uint32_t id, wl_resource* surface) {
    Surface* s = SurfaceOf(surface);
    wl_resource* r = wl_resource_create(client, &wp_viewport_interface, 1, id);
    // Gone, the surface keeps its last destination: the client makes no viewport twice.
    wl_resource_set_implementation(r, &kViewport, s, nullptr);
    s->viewport = r;
    // AnyViewport reads the flag from the test's thread.
    std::lock_guard<std::mutex> hold(ImplOf(viewporter)->lock);
    ImplOf(viewporter)->anyViewport = true;
}

const struct wp_viewporter_interface kViewporter = {DestroyResource, GetViewport};

const struct wp_fractional_scale_v1_interface kFractionalScale = {DestroyResource};

void GetFractionalScale(wl_client* client, wl_resource* manager, uint32_t id, wl_resource*) {
    FakeShell::Impl* shell = ImplOf(manager);
    wl_resource* r = wl_resource_create(client, &wp_fractional_scale_v1_interface, 1, id);
    // The user data is the Impl, not the surface, so the object stays valid and listed after its
    // surface has gone.
    wl_resource_set_implementation(r, &kFractionalScale, shell, [](wl_resource* resource) {
        auto& all = ImplOf(resource)->fractionalScales;
        all.erase(std::remove(all.begin(), all.end(), resource), all.end());
    });
    shell->fractionalScales.push_back(r);
    // Sent at once, so that the client can know the scale before it draws its first buffer. Zero
    // sends nothing, and 180 means 180 / 120 = 1.5.
    if (shell->scale120) wp_fractional_scale_v1_send_preferred_scale(r, shell->scale120);
}

const struct wp_fractional_scale_manager_v1_interface kFractionalScales = {DestroyResource,
                                                                           GetFractionalScale};

// wl_global_create takes a plain function pointer, so the interface and its table come in as
// template arguments, giving each global a bind function of its own. It suits globals that send no
// events when bound.
template <const wl_interface* interface, const auto* implementation>
void Bind(wl_client* client, void* data, uint32_t version, uint32_t id) {
    wl_resource* r = wl_resource_create(client, interface, static_cast<int>(version), id);
    wl_resource_set_implementation(r, implementation, data, nullptr);
}

// The pixels of a buffer, as the client left them at its commit; empty when they lie beyond
// its pool.
std::vector<uint32_t> PixelsOf(const Buffer& b) {
    const size_t rowBytes = static_cast<size_t>(b.width) * 4;
    // The last row needs no padding after it: 4 x 3 pixels at stride 20 need 20 * 2 + 16 = 56
    // bytes, not 60. The sign checks come first because the sum is unsigned, where a negative
    // offset or height would wrap.
    if (b.width <= 0 || b.height <= 0 || b.offset < 0 || b.stride < static_cast<int>(rowBytes) ||
        b.offset + static_cast<size_t>(b.stride) * (b.height - 1) + rowBytes > b.pool->size)
        return {};
    std::vector<uint32_t> out(static_cast<size_t>(b.width) * b.height);
    const auto* base = static_cast<const uint8_t*>(b.pool->data) + b.offset;
    // Row by row, to leave out the padding: at width 4 and stride 20, row 1 goes from byte 20 to
    // pixel 4. Pixel (x, y) ends up at y * width + x.
    for (int y = 0; y < b.height; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * b.width,
                    base + static_cast<size_t>(y) * b.stride, rowBytes);
    return out;
}

}  // namespace

// Needs display and options set, and runs before the compositor's thread starts.
void FakeShell::Impl::AddSurfaceGlobals() {
    wl_global_create(display, &wl_compositor_interface, 4, this,
                     Bind<&wl_compositor_interface, &kCompositor>);
    wl_global_create(display, &xdg_wm_base_interface, 1, this,
                     Bind<&xdg_wm_base_interface, &kWmBase>);
    // A global switched off is absent from the registry, so a test can see what the client does
    // without it.
    if (options.viewporter)
        wl_global_create(display, &wp_viewporter_interface, 1, this,
                         Bind<&wp_viewporter_interface, &kViewporter>);
    if (options.fractionalScale)
        wl_global_create(display, &wp_fractional_scale_manager_v1_interface, 1, this,
                         Bind<&wp_fractional_scale_manager_v1_interface, &kFractionalScales>);
}

// Merges the pending state into the current one, answers a toplevel's first commit with a
// configure, and records a frame if a live buffer was attached. Runs on the compositor's thread.
void FakeShell::Impl::Commit(Surface* s) {
    fake_shell::SurfaceState p = std::move(s->pending);
    // Moving from an optional leaves it set, so without this reset the next commit would apply old
    // requests again.
    s->pending = {};
    ShellFrame& c = s->current;
    if (p.bufferScale) c.bufferScale = *p.bufferScale;
    if (p.input) c.input = *p.input, c.inputSet = true;
    if (p.opaque) c.opaque = *p.opaque;
    if (p.destination) std::tie(c.destWidth, c.destHeight) = *p.destination;
    if (p.minSize) std::tie(c.minWidth, c.minHeight) = *p.minSize;
    if (p.maxSize) std::tie(c.maxWidth, c.maxHeight) = *p.maxSize;
    if (p.geometry) c.geometry = *p.geometry;
    // Damage belongs to one commit alone, so it is replaced where the other parts persist; none
    // gives an empty rectangle.
    c.damage = p.damage.value_or(ShellRect());
    if (s->toplevel && !s->configured) {
        // The initial commit: the size is the client's own.
        s->configured = true;
        wl_array states;
        wl_array_init(&states);
        // A size of 0 x 0 leaves the choice to the client. The xdg_surface configure comes last,
        // as it completes the group and carries the serial.
        xdg_toplevel_send_configure(s->toplevel, 0, 0, &states);
        wl_array_release(&states);
        xdg_surface_send_configure(s->xdgSurface, serial++);
    }
    wl_resource* buffer = p.buffer.value_or(nullptr);
    // The client may have destroyed the buffer since attaching it. The pointer is looked up in the
    // set before anything reads through it.
    if (!buffer || !buffers.count(buffer)) return;
    const Buffer& b = *static_cast<Buffer*>(wl_resource_get_user_data(buffer));
    c.width = b.width;
    c.height = b.height;
    // Copied before the release, after which the client may draw into the memory again.
    c.pixels = PixelsOf(b);
    wl_buffer_send_release(buffer);
    if (!s->toplevel) return;  // the pointer's, say
    c.liveBuffers.clear();
    // Counts this commit's own buffer too. The set is ordered by address, so the sizes come in no
    // meaningful order.
    for (wl_resource* live : buffers) {
        const Buffer& other = *static_cast<Buffer*>(wl_resource_get_user_data(live));
        if (wl_resource_get_client(live) == wl_resource_get_client(s->resource))
            c.liveBuffers.emplace_back(other.width, other.height);
    }
    std::lock_guard<std::mutex> hold(lock);
    // A copy: current stays as the base on which the next commit builds. The lock is for the
    // test's thread, which reads frames.
    frames.push_back(c);
}
