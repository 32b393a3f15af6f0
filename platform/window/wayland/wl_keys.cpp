// The Wayland back end's keys: the compositor's keymap through xkbcommon, and the evdev codes
// of the keys the layer names where there is no keymap to read them with (one that failed to
// compile, or of a format other than xkb's): a keymap never stops the program.
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include "platform/window/wayland/wl_internal.h"

namespace wl {

namespace {

native::Key FromEvdev(uint32_t code) {
    switch (code) {
        case KEY_ENTER:
        case KEY_KPENTER:
            return native::Key::Return;
        case KEY_ESC:
            return native::Key::Escape;
        case KEY_F1:
            return native::Key::F1;
        case KEY_TAB:
            return native::Key::Tab;
        case KEY_SPACE:
            return native::Key::Space;
        case KEY_LEFT:
            return native::Key::Left;
        case KEY_UP:
            return native::Key::Up;
        case KEY_RIGHT:
            return native::Key::Right;
        case KEY_DOWN:
            return native::Key::Down;
        default:
            return native::Key::Other;
    }
}

native::Key FromKeysym(xkb_keysym_t sym) {
    switch (sym) {
        case XKB_KEY_Return:
        case XKB_KEY_KP_Enter:
            return native::Key::Return;
        case XKB_KEY_Escape:
            return native::Key::Escape;
        case XKB_KEY_F1:
            return native::Key::F1;
        case XKB_KEY_Tab:
        case XKB_KEY_ISO_Left_Tab:
            return native::Key::Tab;
        case XKB_KEY_space:
            return native::Key::Space;
        case XKB_KEY_Left:
            return native::Key::Left;
        case XKB_KEY_Up:
            return native::Key::Up;
        case XKB_KEY_Right:
            return native::Key::Right;
        case XKB_KEY_Down:
            return native::Key::Down;
        default:
            return native::Key::Other;
    }
}

}  // namespace

// Compiling a keymap costs more memory than the rest of the back end (its parse, and
// xkbcommon's pages): it waits for the first key that needs it, which a program worked by the
// mouse never sends.
void TakeKeymap(Keyboard* k, uint32_t format, int fd, uint32_t size) {
    ReleaseKeymap(k);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
        k->keymapFd = fd;
        k->keymapSize = size;
    } else {
        close(fd);
    }
}

namespace {

void Compile(Keyboard* k) {
    if (k->keymapFd < 0) return;
    void* map = mmap(nullptr, k->keymapSize, PROT_READ, MAP_PRIVATE, k->keymapFd, 0);
    if (map != MAP_FAILED) {
        if (!k->context) k->context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
        // The string ends within size, with its NUL.
        if (k->context)
            k->keymap = xkb_keymap_new_from_buffer(k->context, static_cast<const char*>(map),
                                                   k->keymapSize - 1, XKB_KEYMAP_FORMAT_TEXT_V1,
                                                   XKB_KEYMAP_COMPILE_NO_FLAGS);
        munmap(map, k->keymapSize);
    }
    close(k->keymapFd);
    k->keymapFd = -1;
    if (k->keymap) k->state = xkb_state_new(k->keymap);
    const uint32_t* m = k->modifiers;
    if (k->state) xkb_state_update_mask(k->state, m[0], m[1], m[2], 0, 0, m[3]);
}

}  // namespace

void ReleaseKeymap(Keyboard* k) {
    if (k->state) xkb_state_unref(k->state);
    if (k->keymap) xkb_keymap_unref(k->keymap);
    if (k->keymapFd >= 0) close(k->keymapFd);
    k->state = nullptr;
    k->keymap = nullptr;
    k->keymapFd = -1;
}

void DestroyKeyContext(Keyboard* k) {
    ReleaseKeymap(k);
    if (k->context) xkb_context_unref(k->context);
    k->context = nullptr;
}

native::Key KeyOf(Keyboard* k, uint32_t code) {
    Compile(k);
    if (!k->state) return FromEvdev(code);
    // xkb's keycodes are evdev's plus 8.
    return FromKeysym(xkb_state_key_get_one_sym(k->state, code + 8));
}

unsigned ModifiersOf(Keyboard* k) {
    Compile(k);
    if (!k->state) return 0;
    const auto active = [&](const char* name) {
        return xkb_state_mod_name_is_active(k->state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    return (active(XKB_MOD_NAME_SHIFT) ? native::kShift : 0) |
           (active(XKB_MOD_NAME_CTRL) ? native::kCtrl : 0) |
           (active(XKB_MOD_NAME_ALT) ? native::kAlt : 0);
}

void UpdateModifiers(Keyboard* k, uint32_t depressed, uint32_t latched, uint32_t locked,
                     uint32_t group) {
    k->modifiers[0] = depressed;
    k->modifiers[1] = latched;
    k->modifiers[2] = locked;
    k->modifiers[3] = group;
    if (k->state) xkb_state_update_mask(k->state, depressed, latched, locked, 0, 0, group);
}

}  // namespace wl
