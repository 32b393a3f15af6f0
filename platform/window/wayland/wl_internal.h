// What the Wayland back end's files share: the connection with the globals the compositor
// offers, the seat's state, the shared-memory buffers and the back end's window. Not for use
// outside the back end.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fractional-scale-v1-client-protocol.h"
#include "platform/window/native.h"
#include "platform/window/timer_queue.h"
#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

struct wl_cursor_theme;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace wl {

class WlWindow;

struct Output {
    wl_output* output = nullptr;
    uint32_t name = 0;
    int scale = 1;
    int width = 0, height = 0;  // the current mode, in the output's pixels
};

// The keyboard as the compositor describes it: its keymap compiled by xkbcommon at the first
// key read, or none (a keymap that failed to compile, or one of a format unknown to us), in
// which case keys are read by their evdev codes (wl_keys.cpp).
struct Keyboard {
    wl_keyboard* keyboard = nullptr;
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
    int keymapFd = -1;  // a keymap sent and not yet compiled
    uint32_t keymapSize = 0;
    uint32_t modifiers[4] = {};  // depressed, latched, locked, group: the last sent
    WlWindow* focus = nullptr;
    std::set<uint32_t> down;  // held keys: a second press of one is a repeat
};

struct Pointer {
    wl_pointer* pointer = nullptr;
    WlWindow* over = nullptr;
    uint32_t enterSerial = 0;
    double x = 0, y = 0;  // surface-local, of `over`
    bool leftHeld = false;
    // The shapes, loaded at first use at the output's scale; null theme: the compositor's.
    wl_cursor_theme* theme = nullptr;
    bool themeTried = false;
    wl_surface* surface = nullptr;
};

// The one connection of the back end and what its compositor offers.
struct Connection {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    uint32_t compositorVersion = 0;
    wl_shm* shm = nullptr;
    xdg_wm_base* wmBase = nullptr;
    zxdg_decoration_manager_v1* decorations = nullptr;  // where offered
    // Where both are offered, the windows follow the compositor's fractional scales.
    wp_viewporter* viewporter = nullptr;
    wp_fractional_scale_manager_v1* fractionalScales = nullptr;
    wl_seat* seat = nullptr;
    std::vector<Output> outputs;
    int scale = 1;  // each of the core's pixels is scale x scale of the buffer's
    Pointer pointer;
    Keyboard keyboard;
    std::vector<WlWindow*> windows;  // every live window, in order of creation
    native::TimerQueue timers;       // the windows' timers, on native::SteadyMs

    WlWindow* Find(const wl_surface* surface) const;
};

// Connects to the compositor named by the environment; false when there is none.
bool Connect(Connection* c, std::string* error);
// Binds the globals, in two round trips (the globals, then what the outputs and the seat
// say of themselves); false, naming it, when a protocol the back end needs is missing.
bool BindGlobals(Connection* c, std::string* error);
// Releases everything and disconnects: the next Connect starts afresh.
void Disconnect(Connection* c);
// Sends what is queued, waiting while the socket is full; a broken connection ends the
// program (native::DisplayLost).
void Flush(Connection* c);
[[noreturn]] void Lost();

// The seat's pointer and keyboard as its capabilities come and go (wl_input.cpp).
void BindSeat(Connection* c, wl_registry* registry, uint32_t name, uint32_t version);
void ReleaseSeat(Connection* c);
// The pointer's shape over the window under it, from the cursor theme (wl_input.cpp).
void ShowCursor(Connection* c, native::Cursor which);
// The shown box over a window, which takes the keys that come to the window while the box
// disables it; nullptr when there is none (wl_input.cpp).
WlWindow* BoxOver(const Connection& c, const WlWindow* owner);
// A window goes: the seat forgets it.
void ForgetWindow(Connection* c, const WlWindow* w);

// Keys (wl_keys.cpp): the keymap the compositor sent, and a key's name and modifiers, which
// compile the keymap when it is first needed.
void TakeKeymap(Keyboard* k, uint32_t format, int fd, uint32_t size);
void ReleaseKeymap(Keyboard* k);
void DestroyKeyContext(Keyboard* k);  // the keymap and xkbcommon's context
native::Key KeyOf(Keyboard* k, uint32_t evdevCode);
unsigned ModifiersOf(Keyboard* k);
void UpdateModifiers(Keyboard* k, uint32_t depressed, uint32_t latched, uint32_t locked,
                     uint32_t group);

// A fractional scale as wp_fractional_scale_v1 gives it is in 120ths (180: 1.5). At one, a
// window's buffer holds each core pixel as an N x N block, N the whole number nearest the scale
// (halves up: 1.5 -> 2, 2.5 -> 3, 1.25 -> 1; at least 1), and the viewport shows the buffer at
// its size divided by the scale, so that one buffer pixel is one pixel of the output. Surface
// points are then logical ones, a core pixel N / scale of them a side (wl_scale.cpp).
int BlockSide(uint32_t scale120);
// Buffer pixels in logical units: divided by the scale, to the nearest, at least 1.
int ToLogical(int bufferPixels, uint32_t scale120);
// The logical pixels of a width x height surface whose whole square shows core pixels inside
// the mask (per core pixel: 1 inside), as rectangles: the input and opaque regions, which then
// take no point that shows a pixel outside the shape, at the cost of at most a logical pixel
// along its edges.
std::vector<native::Rect> LogicalInside(const std::vector<uint8_t>& inside, int coreWidth,
                                        int coreHeight, uint32_t scale120, int width, int height);

// A wl_shm buffer of 32-bit ARGB pixels (wl_buffer.cpp); busy from its attach until the
// compositor releases it.
class Buffer {
public:
    // nullptr when the memory cannot be had.
    static std::unique_ptr<Buffer> Create(wl_shm* shm, int width, int height);
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    wl_buffer* Handle() const { return m_buffer; }
    uint32_t* Pixels() const { return m_pixels; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Busy() const { return m_busy; }
    void SetBusy() { m_busy = true; }

private:
    Buffer() = default;
    static void OnRelease(void* data, wl_buffer* buffer);

    wl_buffer* m_buffer = nullptr;
    uint32_t* m_pixels = nullptr;
    size_t m_bytes = 0;
    int m_width = 0, m_height = 0;
    bool m_busy = false;
};

// A window's shape by rows (wl_shape.cpp): what a frame of it shows, with alpha 255 inside
// and nothing (0, which is transparent in premultiplied ARGB) outside.
class Spans {
public:
    // rects == nullptr: the whole window.
    void Set(const native::Rect* rects, size_t count, int width, int height);
    // Row y's pixels x0..x1 of `in` into `out` (both indexed from the row's start; they may be
    // one): opaque inside the shape, 0 outside.
    void Row(int y, int x0, int x1, const uint32_t* in, uint32_t* out) const;
    // Per pixel, 1 inside the shape: for the fractional scale's regions, made when they are.
    std::vector<uint8_t> Mask() const;
    bool Whole() const { return m_whole; }

private:
    struct Span {
        int x0, x1;
    };
    int m_width = 0;
    bool m_whole = true;
    std::vector<uint32_t> m_first;  // per row, its first span; one more at the end
    std::vector<Span> m_spans;
};

class WlWindow final : public native::Window {
public:
    // A window not yet mapped; nullptr with a one-line reason.
    static std::unique_ptr<WlWindow> Create(Connection* c, native::Host* host,
                                            const native::WindowSpec& spec, std::string* error);
    ~WlWindow() override;

    void ClientSize(int* width, int* height) const override;
    // Wayland tells a client nothing of where its window is: the corner is the one the core
    // last chose, and pointer points are given from it.
    native::Point Position() const override { return m_origin; }
    void SetPosition(native::Point topLeft) override { m_origin = topLeft; }
    void Show() override;
    void Hide() override;
    void SetShape(const native::Rect* rects, size_t count) override;
    void SetIcon(const native::Icon&, bool) override {}
    void SetCursor(native::Cursor cursor) override;
    bool IsIconic() const override { return false; }
    bool IsVisible() const override { return m_shown; }
    void Present(const native::Image& surface, native::Rect r) override;
    // At a buffer scale of 1, the core draws into the buffer it presents: a frame's pixels are
    // kept once, in the memory the compositor reads (wl_window.cpp).
    native::Framebuffer LendSurface() override;
    void SetTimer(unsigned id, unsigned ms) override {
        m_c->timers.Set(m_host, id, ms, native::SteadyMs());
    }
    void KillTimer(unsigned id) override { m_c->timers.Kill(m_host, id); }

    native::Host* Host() const { return m_host; }
    const WlWindow* Owner() const { return m_owner; }  // a box's, else nullptr
    wl_surface* Surface() const { return m_surface; }
    xdg_toplevel* Toplevel() const { return m_toplevel; }
    native::Cursor Cursor() const { return m_cursor; }
    // A point of the surface on the screen as the core counts it: the corner plus the
    // surface-local point in the screen's pixels (the core's pixel under it times the
    // back end's integer scale, at a fractional scale).
    native::Point ToScreen(double x, double y) const;
    // A frame owed to the compositor (the first after a configure, a new shape): drawn from
    // the host's surface when the loop finds the queue empty.
    void CommitIfDue();

private:
    WlWindow(Connection* c, native::Host* host, const native::WindowSpec& spec);
    bool MakeRoles(const native::WindowSpec& spec);
    // At a fractional scale (wl_scale.cpp): the viewport and the scale's events; false when
    // the compositor does not offer both.
    bool FollowFractionalScale();
    static void OnPreferredScale(void* data, wp_fractional_scale_v1* object, uint32_t scale120);
    bool Fractional() const { return m_scale120 != 0; }
    int Block() const;  // the side of a core pixel in the buffer's pixels
    // The surface's size in its own units: the core's pixels, or logical ones.
    int SurfaceWidth() const;
    int SurfaceHeight() const;
    native::Rect SurfaceDamage(native::Rect core) const;
    void SetSizes();
    void SetRegions();
    // The input and opaque regions' rectangles at the fractional scale.
    std::vector<native::Rect> FractionalRegion() const;
    // Draws the whole surface into a free buffer and commits it, damaged at r (core pixels).
    void Draw(const native::Image& surface, native::Rect r);
    Buffer* FreeBuffer(const Buffer* except = nullptr);
    static void OnConfigure(void* data, xdg_surface* surface, uint32_t serial);
    static void OnToplevelConfigure(void* data, xdg_toplevel* toplevel, int32_t width,
                                    int32_t height, wl_array* states);
    static void OnClose(void* data, xdg_toplevel* toplevel);

    Connection* m_c;
    native::Host* m_host;
    native::Role m_role;
    const WlWindow* m_owner = nullptr;
    int m_width, m_height;  // in the core's pixels, which are the surface's
    int m_scale;
    uint32_t m_scale120 = 0;  // the compositor's fractional scale; 0 where it gives none
    native::Point m_origin;
    wl_surface* m_surface = nullptr;
    xdg_surface* m_xdgSurface = nullptr;
    xdg_toplevel* m_toplevel = nullptr;
    zxdg_toplevel_decoration_v1* m_decoration = nullptr;
    wp_viewport* m_viewport = nullptr;
    wp_fractional_scale_v1* m_fractionalScale = nullptr;
    std::vector<native::Rect> m_shape;
    Spans m_spans;
    std::vector<std::unique_ptr<Buffer>> m_buffers;
    Buffer* m_lent = nullptr;   // the buffer the core draws into, when it does
    bool m_lentStale = false;   // a new shape: the core's knowledge of m_lent's pixels is gone
    bool m_shown = false;
    bool m_mapping = false;     // the initial commit made, its configure not yet come
    bool m_configured = false;  // acknowledged: buffers may go
    bool m_due = false;         // a whole frame is owed (CommitIfDue)
    native::Cursor m_cursor = native::Cursor::Arrow;
};

}  // namespace wl
