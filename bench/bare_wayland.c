/* The bare Wayland program: maps the device-shaped 575 x 340 xdg_toplevel in wl_shm buffers
 * (alpha 0 outside the outline, the outline its input and opaque region), shows one frame,
 * and on every press shows the other of its two buffers, whose only difference is the LCD's
 * place, damaging just that: the least a Wayland program can do to answer a press. Two
 * buffers, so that it never draws into one the compositor may still read. Ends on a signal.
 *
 *   bare_wayland REGION_FILE */
#define _GNU_SOURCE
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "bench/bare_shape.h"
#include "xdg-shell-client-protocol.h"

/* Connects to a compositor, builds one toplevel surface and from then on only reacts to events.
   Globals are bound during a roundtrip, the surface is committed without a buffer to ask for its
   first configure, and both frames are painted once before the event loop starts. The callbacks
   and the loop share the statics here: configured lets the first frame out, shown lets presses
   through, and pressed is the index of the buffer on display. A press only swaps buffers; no pixel
   is written again. */
static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct xdg_wm_base* wmBase;
static struct wl_seat* seat;
static struct wl_surface* surface;
static struct wl_buffer* buffers[2];
static int configured, shown, pressed;

/* Runs inside main's roundtrip, once for each global announced. What the compositor does not offer
   stays null, which main checks before it uses any of the four. */
static void Global(void* data, struct wl_registry* r, uint32_t name, const char* iface,
                   uint32_t version) {
    (void)data;
    (void)version;
    if (!strcmp(iface, wl_compositor_interface.name))
        compositor = wl_registry_bind(r, name, &wl_compositor_interface, 4);
    else if (!strcmp(iface, wl_shm_interface.name))
        shm = wl_registry_bind(r, name, &wl_shm_interface, 1);
    else if (!strcmp(iface, xdg_wm_base_interface.name))
        wmBase = wl_registry_bind(r, name, &xdg_wm_base_interface, 1);
    else if (!strcmp(iface, wl_seat_interface.name))
        seat = wl_registry_bind(r, name, &wl_seat_interface, 1);
}
static void GlobalRemove(void* data, struct wl_registry* r, uint32_t name) {
    (void)data, (void)r, (void)name;
}
/* A compositor may take a client that leaves its ping unanswered for hung, so the serial goes
   straight back. */
static void Ping(void* data, struct xdg_wm_base* b, uint32_t serial) {
    (void)data;
    xdg_wm_base_pong(b, serial);
}
/* The acknowledgement has to precede the first commit that carries a buffer, so the flag main's
   loop tests is set only after it. */
static void Configure(void* data, struct xdg_surface* s, uint32_t serial) {
    (void)data;
    xdg_surface_ack_configure(s, serial);
    configured = 1;
}

/* Attach and damage are pending state until the commit, which applies them together. Damage is in
   surface coordinates, equal to buffer pixels here as no scale is set. */
static void Show(int which, int x, int y, int w, int h) {
    wl_surface_attach(surface, buffers[which], 0, 0);
    wl_surface_damage(surface, x, y, w, h);
    wl_surface_commit(surface);
}

static void Button(void* data, struct wl_pointer* p, uint32_t serial, uint32_t time,
                   uint32_t button, uint32_t state) {
    (void)data, (void)p, (void)serial, (void)time, (void)button;
    /* Releases arrive here too and must not toggle, or a click would end where it began. A press
       before the first frame is dropped. */
    if (state != WL_POINTER_BUTTON_STATE_PRESSED || !shown) return;
    pressed = !pressed;
    Show(pressed, kLcdLeft, kLcdTop, kLcdWidth, kLcdHeight);
}
/* libwayland aborts when an event meets a null listener entry, so pointer events that need no
   answer still get a handler. */
static void Enter(void* d, struct wl_pointer* p, uint32_t s, struct wl_surface* f, wl_fixed_t x,
                  wl_fixed_t y) {
    (void)d, (void)p, (void)s, (void)f, (void)x, (void)y;
}
static void Leave(void* d, struct wl_pointer* p, uint32_t s, struct wl_surface* f) {
    (void)d, (void)p, (void)s, (void)f;
}
static void Motion(void* d, struct wl_pointer* p, uint32_t t, wl_fixed_t x, wl_fixed_t y) {
    (void)d, (void)p, (void)t, (void)x, (void)y;
}
static void Axis(void* d, struct wl_pointer* p, uint32_t t, uint32_t a, wl_fixed_t v) {
    (void)d, (void)p, (void)t, (void)a, (void)v;
}

/* Both frames, ARGB: the outline's pixels opaque in the frame colour, the LCD's place in its
 * own in the second, everything else clear. */
static struct wl_buffer* MakeBuffers(const uint8_t* inside) {
    /* At 575 x 340 the stride is 2300 bytes and one frame 782000, so the pool holds 1564000 bytes
       and the second buffer starts at byte 782000. */
    const int stride = kBareWidth * 4, size = stride * kBareHeight;
    int fd = memfd_create("bare-wayland", MFD_CLOEXEC);
    /* A new memfd is empty: it needs its length before the mapping can be written. */
    if (fd < 0 || ftruncate(fd, 2 * size) != 0) return NULL;
    uint32_t* px = mmap(NULL, 2 * (size_t)size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (px == MAP_FAILED) return NULL;
    for (int b = 0; b < 2; ++b)
        for (int y = 0; y < kBareHeight; ++y)
            for (int x = 0; x < kBareWidth; ++x) {
                int inLcd = x >= kLcdLeft && x < kLcdLeft + kLcdWidth && y >= kLcdTop &&
                            y < kLcdTop + kLcdHeight;
                uint32_t c = b && inLcd ? kBarePressed : kBareFrame;
                /* Clear pixels are 0 in colour as well as in alpha, because wl_shm's ARGB8888 is
                   premultiplied. */
                px[(size_t)b * kBareWidth * kBareHeight + (size_t)y * kBareWidth + x] =
                    inside[y * kBareWidth + x] ? 0xff000000u | c : 0;
            }
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, 2 * size);
    for (int b = 0; b < 2; ++b)
        buffers[b] = wl_shm_pool_create_buffer(pool, b * size, kBareWidth, kBareHeight, stride,
                                               WL_SHM_FORMAT_ARGB8888);
    /* The buffers keep the pool's memory alive and libwayland duplicated the descriptor for the
       request, so both handles can go. */
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffers[0];
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: bare_wayland REGION_FILE\n");
        return 2;
    }
    int n = 0;
    XRectangle* rects = BareLoadShape(argv[1], &n);
    struct wl_display* d = wl_display_connect(NULL);
    if (!d) {
        fprintf(stderr, "bare_wayland: cannot connect to the compositor\n");
        return 1;
    }
    static const struct wl_registry_listener registry = {Global, GlobalRemove};
    wl_registry_add_listener(wl_display_get_registry(d), &registry, NULL);
    /* Returns once the server has handled the registry request, so the globals have passed through
       Global before the check below. */
    wl_display_roundtrip(d);
    if (!compositor || !shm || !wmBase || !seat) {
        fprintf(stderr, "bare_wayland: the compositor lacks a protocol\n");
        return 1;
    }
    static const struct xdg_wm_base_listener base = {Ping};
    xdg_wm_base_add_listener(wmBase, &base, NULL);
    /* The seat is bound at version 1, whose pointer has just these five events. Binding a higher
       version would need handlers for the later ones. */
    static const struct wl_pointer_listener pointer = {
        .enter = Enter, .leave = Leave, .motion = Motion, .button = Button, .axis = Axis};
    wl_pointer_add_listener(wl_seat_get_pointer(seat), &pointer, NULL);

    static uint8_t inside[kBareWidth * kBareHeight];
    surface = wl_compositor_create_surface(compositor);
    struct wl_region* region = wl_compositor_create_region(compositor);
    /* Each rectangle goes into the region and into the byte mask MakeBuffers paints from, so the
       two agree. One at (10, 2), 5 wide and 1 high, sets bytes 1160 to 1164. The rectangles must
       lie within the window, as nothing clips them here. */
    for (int i = 0; i < n; ++i) {
        wl_region_add(region, rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        for (int y = rects[i].y; y < rects[i].y + rects[i].height; ++y)
            memset(inside + y * kBareWidth + rects[i].x, 1, rects[i].width);
    }
    wl_surface_set_input_region(surface, region);
    wl_surface_set_opaque_region(surface, region);
    wl_region_destroy(region);
    struct xdg_surface* xs = xdg_wm_base_get_xdg_surface(wmBase, surface);
    static const struct xdg_surface_listener xl = {Configure};
    xdg_surface_add_listener(xs, &xl, NULL);
    struct xdg_toplevel* top = xdg_surface_get_toplevel(xs);
    /* Equal minimum and maximum ask for a window of fixed size, the only size the buffers have. */
    xdg_toplevel_set_min_size(top, kBareWidth, kBareHeight);
    xdg_toplevel_set_max_size(top, kBareWidth, kBareHeight);
    /* This commit must carry no buffer: xdg-shell answers it with the first configure. That event
       is handled only in the loop below, by which time the buffers exist. */
    wl_surface_commit(surface);
    if (!MakeBuffers(inside)) {
        fprintf(stderr, "bare_wayland: no shared memory\n");
        return 1;
    }
    /* Later configures are acknowledged without a new frame, since shown stays set. The loop ends
       only when the connection fails. */
    while (wl_display_dispatch(d) != -1)
        if (configured && !shown) {
            shown = 1;
            Show(0, 0, 0, kBareWidth, kBareHeight);
            wl_display_flush(d);
        }
    return 0;
}
