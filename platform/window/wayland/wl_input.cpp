// The Wayland back end's input: the seat's pointer and keyboard turned into the hosts' calls,
// a body drag handed to the compositor (xdg_toplevel.move with the press's serial), and the
// pointer's shapes from the cursor theme at the output's scale.
#include <linux/input-event-codes.h>
#include <unistd.h>
#include <wayland-cursor.h>

#include <cstdlib>

#include "platform/window/wayland/wl_internal.h"

namespace wl {

namespace {

Connection* Of(void* data) {
    return static_cast<Connection*>(data);
}

void Moved(Connection* c) {
    Pointer& p = c->pointer;
    if (p.over) p.over->Host()->PointerMoved(p.over->ToScreen(p.x, p.y), p.leftHeld);
}

void OnEnter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x,
             wl_fixed_t y) {
    Connection* c = Of(data);
    Pointer& p = c->pointer;
    p.over = c->Find(surface);
    p.enterSerial = serial;
    p.x = wl_fixed_to_double(x);
    p.y = wl_fixed_to_double(y);
    if (!p.over) return;
    ShowCursor(c, p.over->Cursor());
    Moved(c);
}

void OnLeave(void* data, wl_pointer*, uint32_t, wl_surface*) {
    Of(data)->pointer.over = nullptr;
}

void OnMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    Connection* c = Of(data);
    c->pointer.x = wl_fixed_to_double(x);
    c->pointer.y = wl_fixed_to_double(y);
    Moved(c);
}

// A press on the body is a move the compositor runs while the button is held; it tells the
// press by its serial, so the move can only be asked for now.
void OnButton(void* data, wl_pointer*, uint32_t serial, uint32_t time, uint32_t button,
              uint32_t state) {
    Connection* c = Of(data);
    Pointer& p = c->pointer;
    if (button != BTN_LEFT) return;
    p.leftHeld = state == WL_POINTER_BUTTON_STATE_PRESSED;
    WlWindow* w = p.over;
    if (!p.leftHeld || !w || !w->Host()->Enabled()) return;
    const int hit = w->Host()->LeftPressed(w->ToScreen(p.x, p.y), time);
    // The press may have ended the window's dialog and the window with it.
    if (hit == native::kHitCaption && p.over == w && c->seat)
        xdg_toplevel_move(w->Toplevel(), c->seat, serial);
}

void OnAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void OnFrame(void*, wl_pointer*) {}
void OnAxisSource(void*, wl_pointer*, uint32_t) {}
void OnAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void OnAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}

const wl_pointer_listener kPointerListener = {OnEnter,        OnLeave, OnMotion,     OnButton,
                                              OnAxis,         OnFrame, OnAxisSource, OnAxisStop,
                                              OnAxisDiscrete, nullptr};

void OnKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    TakeKeymap(&Of(data)->keyboard, format, fd, size);
}

void OnKeyEnter(void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array* keys) {
    Connection* c = Of(data);
    Keyboard& k = c->keyboard;
    k.focus = c->Find(surface);
    // Keys already held when the focus comes are no presses of ours.
    k.down.clear();
    const auto* held = static_cast<const uint32_t*>(keys->data);
    for (size_t i = 0; i < keys->size / sizeof(uint32_t); ++i)
        k.down.insert(held[i]);
}

void OnKeyLeave(void* data, wl_keyboard*, uint32_t, wl_surface*) {
    Keyboard& k = Of(data)->keyboard;
    k.focus = nullptr;
    k.down.clear();
}

// Repeats are the client's own to make on Wayland, and this one makes none; a press of a key
// already held (a focus that came and went) is not a new press either. A compositor may give
// the keyboard to a window that its box disables (a press on it, on sway): its keys go to the
// box, which the platform would have kept the keyboard on.
void OnKey(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
    Keyboard& k = Of(data)->keyboard;
    if (state != WL_KEYBOARD_KEY_STATE_PRESSED) {
        k.down.erase(key);
        return;
    }
    if (!k.down.insert(key).second) return;
    WlWindow* w = k.focus;
    for (int depth = 0; w && !w->Host()->Enabled() && depth < 8; ++depth)
        w = BoxOver(*Of(data), w);
    if (w && w->Host()->Enabled()) w->Host()->KeyPressed(KeyOf(&k, key), ModifiersOf(&k));
}

void OnModifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
                 uint32_t locked, uint32_t group) {
    UpdateModifiers(&Of(data)->keyboard, depressed, latched, locked, group);
}

void OnRepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}

const wl_keyboard_listener kKeyboardListener = {OnKeymap, OnKeyEnter,  OnKeyLeave,
                                                OnKey,    OnModifiers, OnRepeatInfo};

void OnCapabilities(void* data, wl_seat* seat, uint32_t caps) {
    Connection* c = Of(data);
    const bool pointer = caps & WL_SEAT_CAPABILITY_POINTER;
    const bool keyboard = caps & WL_SEAT_CAPABILITY_KEYBOARD;
    if (pointer && !c->pointer.pointer) {
        c->pointer.pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(c->pointer.pointer, &kPointerListener, c);
    } else if (!pointer && c->pointer.pointer) {
        wl_pointer_destroy(c->pointer.pointer);
        c->pointer.pointer = nullptr;
        c->pointer.over = nullptr;
    }
    if (keyboard && !c->keyboard.keyboard) {
        c->keyboard.keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(c->keyboard.keyboard, &kKeyboardListener, c);
    } else if (!keyboard && c->keyboard.keyboard) {
        wl_keyboard_destroy(c->keyboard.keyboard);
        c->keyboard.keyboard = nullptr;
        c->keyboard.focus = nullptr;
    }
}

void OnSeatName(void*, wl_seat*, const char*) {}

const wl_seat_listener kSeatListener = {OnCapabilities, OnSeatName};

// The theme the environment names, at its size times the outputs' integer scale, also where
// the windows follow a fractional one: a pointer's shape is no worse for the compositor's
// filtering. None when it cannot be had, and the compositor's own pointer then shows.
wl_cursor_theme* Theme(Connection* c) {
    Pointer& p = c->pointer;
    if (p.themeTried) return p.theme;
    p.themeTried = true;
    int size = 24;
    if (const char* env = std::getenv("XCURSOR_SIZE"); env && std::atoi(env) > 0)
        size = std::atoi(env);
    p.theme = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), size * c->scale, c->shm);
    if (p.theme) p.surface = wl_compositor_create_surface(c->compositor);
    return p.theme;
}

wl_cursor* Named(wl_cursor_theme* theme, native::Cursor which) {
    static const char* const kArrow[] = {"left_ptr", "default", "arrow", nullptr};
    static const char* const kSizeAll[] = {"fleur", "move", "all-scroll", "size_all", nullptr};
    for (const char* const* name = which == native::Cursor::SizeAll ? kSizeAll : kArrow; *name;
         ++name)
        if (wl_cursor* cursor = wl_cursor_theme_get_cursor(theme, *name)) return cursor;
    return nullptr;
}

}  // namespace

void BindSeat(Connection* c, wl_registry* registry, uint32_t name, uint32_t version) {
    // 5: the pointer's frames; nothing later is needed.
    c->seat = static_cast<wl_seat*>(
        wl_registry_bind(registry, name, &wl_seat_interface, version < 5 ? version : 5));
    wl_seat_add_listener(c->seat, &kSeatListener, c);
}

void ReleaseSeat(Connection* c) {
    Pointer& p = c->pointer;
    if (p.surface) wl_surface_destroy(p.surface);
    if (p.theme) wl_cursor_theme_destroy(p.theme);
    if (p.pointer) wl_pointer_destroy(p.pointer);
    p = {};
    Keyboard& k = c->keyboard;
    if (k.keyboard) wl_keyboard_destroy(k.keyboard);
    k.keyboard = nullptr;
    k.focus = nullptr;
    DestroyKeyContext(&k);
    if (c->seat) wl_seat_destroy(c->seat);
    c->seat = nullptr;
}

void ShowCursor(Connection* c, native::Cursor which) {
    Pointer& p = c->pointer;
    wl_cursor_theme* theme = p.pointer ? Theme(c) : nullptr;
    wl_cursor* cursor = theme ? Named(theme, which) : nullptr;
    if (!cursor || cursor->image_count == 0) return;
    wl_cursor_image* image = cursor->images[0];
    wl_buffer* buffer = wl_cursor_image_get_buffer(image);
    if (!buffer) return;
    const int s = c->scale;
    wl_pointer_set_cursor(p.pointer, p.enterSerial, p.surface, image->hotspot_x / s,
                          image->hotspot_y / s);
    if (s > 1) wl_surface_set_buffer_scale(p.surface, s);
    wl_surface_attach(p.surface, buffer, 0, 0);
    wl_surface_damage(p.surface, 0, 0, image->width, image->height);
    wl_surface_commit(p.surface);
}

WlWindow* BoxOver(const Connection& c, const WlWindow* owner) {
    for (auto it = c.windows.rbegin(); it != c.windows.rend(); ++it)
        if ((*it)->Owner() == owner && (*it)->IsVisible()) return *it;
    return nullptr;
}

void ForgetWindow(Connection* c, const WlWindow* w) {
    if (c->pointer.over == w) c->pointer.over = nullptr;
    if (c->keyboard.focus == w) c->keyboard.focus = nullptr;
}

}  // namespace wl
