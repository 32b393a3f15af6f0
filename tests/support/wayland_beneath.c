/* A window for a test to press on beneath the program under test, as a Wayland client of its
 * own: one xdg_toplevel that asks to be maximized and fills whatever size the compositor gives
 * it (sway tiles it over the output anyway) with one opaque colour, from wl_shm. Each press
 * of a pointer button on it is a line "press" on stdout, written at once; its pointer is
 * hidden, as the desk's clear cursors hide every other. Ends on a signal, or with the
 * compositor.
 *
 *   wayland_beneath RRGGBB */
#define _GNU_SOURCE
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "xdg-shell-client-protocol.h"

static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct xdg_wm_base* wmBase;
static struct wl_seat* seat;
static struct wl_surface* surface;
static uint32_t colour;
/* The size the compositor asked for last, and the one the surface shows. */
static int wantWidth, wantHeight, shownWidth, shownHeight;

static void Global(void* data, struct wl_registry* r, uint32_t name, const char* iface,
                   uint32_t version) {
    (void)data, (void)version;
    if (!strcmp(iface, wl_compositor_interface.name))
        compositor = wl_registry_bind(r, name, &wl_compositor_interface, 4);
    else if (!strcmp(iface, wl_shm_interface.name))
        shm = wl_registry_bind(r, name, &wl_shm_interface, 1);
    else if (!strcmp(iface, xdg_wm_base_interface.name))
        wmBase = wl_registry_bind(r, name, &xdg_wm_base_interface, 1);
    else if (!strcmp(iface, wl_seat_interface.name) && !seat)
        seat = wl_registry_bind(r, name, &wl_seat_interface, 1);
}
static void GlobalRemove(void* data, struct wl_registry* r, uint32_t name) {
    (void)data, (void)r, (void)name;
}
static void Ping(void* data, struct xdg_wm_base* b, uint32_t serial) {
    (void)data;
    xdg_wm_base_pong(b, serial);
}

static struct wl_buffer* shown;

/* A buffer the compositor is done with goes, unless the surface still shows it. */
static void Release(void* data, struct wl_buffer* buffer) {
    (void)data;
    if (buffer != shown) wl_buffer_destroy(buffer);
}

/* A buffer of the size in the colour. */
static struct wl_buffer* Fill(int width, int height) {
    const int stride = width * 4, size = stride * height;
    const int fd = memfd_create("wayland-beneath", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) != 0) return NULL;
    uint32_t* px = mmap(NULL, (size_t)size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (px == MAP_FAILED) return NULL;
    for (int i = 0; i < width * height; ++i)
        px[i] = 0xff000000u | colour;
    munmap(px, (size_t)size);
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    struct wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    static const struct wl_buffer_listener listener = {Release};
    wl_buffer_add_listener(buffer, &listener, NULL);
    return buffer;
}

static void ToplevelConfigure(void* data, struct xdg_toplevel* t, int32_t width, int32_t height,
                              struct wl_array* states) {
    (void)data, (void)t, (void)states;
    /* No size: the client's choice; the output the desks run at scale 1. */
    wantWidth = width > 0 ? width : 1024;
    wantHeight = height > 0 ? height : 768;
}
static void ToplevelClose(void* data, struct xdg_toplevel* t) {
    (void)data, (void)t;
}

static void SurfaceConfigure(void* data, struct xdg_surface* s, uint32_t serial) {
    (void)data;
    xdg_surface_ack_configure(s, serial);
    if (wantWidth == shownWidth && wantHeight == shownHeight) {
        wl_surface_commit(surface);
        return;
    }
    struct wl_buffer* buffer = Fill(wantWidth, wantHeight);
    if (!buffer) {
        fprintf(stderr, "wayland_beneath: no shared memory\n");
        exit(1);
    }
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage(surface, 0, 0, wantWidth, wantHeight);
    wl_surface_commit(surface);
    shown = buffer;
    shownWidth = wantWidth;
    shownHeight = wantHeight;
}

static void Enter(void* d, struct wl_pointer* p, uint32_t serial, struct wl_surface* f,
                  wl_fixed_t x, wl_fixed_t y) {
    (void)d, (void)f, (void)x, (void)y;
    wl_pointer_set_cursor(p, serial, NULL, 0, 0);
}
static void Leave(void* d, struct wl_pointer* p, uint32_t s, struct wl_surface* f) {
    (void)d, (void)p, (void)s, (void)f;
}
static void Motion(void* d, struct wl_pointer* p, uint32_t t, wl_fixed_t x, wl_fixed_t y) {
    (void)d, (void)p, (void)t, (void)x, (void)y;
}
static void Button(void* d, struct wl_pointer* p, uint32_t serial, uint32_t time, uint32_t button,
                   uint32_t state) {
    (void)d, (void)p, (void)serial, (void)time, (void)button;
    if (state != WL_POINTER_BUTTON_STATE_PRESSED) return;
    fputs("press\n", stdout);
    fflush(stdout);
}
static void Axis(void* d, struct wl_pointer* p, uint32_t t, uint32_t a, wl_fixed_t v) {
    (void)d, (void)p, (void)t, (void)a, (void)v;
}

int main(int argc, char** argv) {
    char* end = NULL;
    if (argc != 2 || (colour = (uint32_t)strtoul(argv[1], &end, 16), *end) || colour > 0xffffff) {
        fprintf(stderr, "usage: wayland_beneath RRGGBB\n");
        return 2;
    }
    struct wl_display* d = wl_display_connect(NULL);
    if (!d) {
        fprintf(stderr, "wayland_beneath: cannot connect to the compositor\n");
        return 1;
    }
    static const struct wl_registry_listener registry = {Global, GlobalRemove};
    wl_registry_add_listener(wl_display_get_registry(d), &registry, NULL);
    wl_display_roundtrip(d);
    if (!compositor || !shm || !wmBase || !seat) {
        fprintf(stderr, "wayland_beneath: the compositor lacks a protocol\n");
        return 1;
    }
    static const struct xdg_wm_base_listener base = {Ping};
    xdg_wm_base_add_listener(wmBase, &base, NULL);
    static const struct wl_pointer_listener pointer = {
        .enter = Enter, .leave = Leave, .motion = Motion, .button = Button, .axis = Axis};
    wl_pointer_add_listener(wl_seat_get_pointer(seat), &pointer, NULL);

    surface = wl_compositor_create_surface(compositor);
    struct xdg_surface* xs = xdg_wm_base_get_xdg_surface(wmBase, surface);
    static const struct xdg_surface_listener surfaceListener = {SurfaceConfigure};
    xdg_surface_add_listener(xs, &surfaceListener, NULL);
    struct xdg_toplevel* top = xdg_surface_get_toplevel(xs);
    static const struct xdg_toplevel_listener toplevel = {.configure = ToplevelConfigure,
                                                          .close = ToplevelClose};
    xdg_toplevel_add_listener(top, &toplevel, NULL);
    xdg_toplevel_set_title(top, "wristsim-test-beneath");
    xdg_toplevel_set_app_id(top, "wristsim-test-beneath");
    xdg_toplevel_set_maximized(top);
    wl_surface_commit(surface);
    while (wl_display_dispatch(d) != -1) {
    }
    return 0;
}
