// The back end's keys as the compositor's keymap gives them, and by their evdev codes where
// the keymap cannot be read: a keymap that fails to compile, one of a format unknown to us, or
// none, never stops the keys the layer needs.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <string>

#include "platform/window/wayland/wl_internal.h"

namespace {

// A descriptor holding the text and its NUL, as a compositor sends a keymap.
int KeymapFd(const std::string& text) {
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd >= 0 &&
        write(fd, text.c_str(), text.size() + 1) != static_cast<ssize_t>(text.size() + 1))
        return -1;
    return fd;
}

// The US layout's keymap as a compositor would send it, from the system's xkb data.
std::string UsKeymap() {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{nullptr, nullptr, "us", nullptr, nullptr};
    xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, &names, {}) : nullptr;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    std::string out = text ? text : "";
    free(text);
    if (keymap) xkb_keymap_unref(keymap);
    if (context) xkb_context_unref(context);
    return out;
}

struct KeymapCase {
    const char* name;
    uint32_t format;
    std::string text;
    bool compiles;
};

class KeysTest : public testing::TestWithParam<KeymapCase> {};

TEST_P(KeysTest, TheLayersKeysComeThroughWithOrWithoutAKeymap) {
    const KeymapCase& c = GetParam();
    if (c.compiles && c.text.empty()) GTEST_SKIP() << "no xkb data for a US keymap here";
    wl::Keyboard k;
    const int fd = KeymapFd(c.text);
    ASSERT_GE(fd, 0);
    wl::TakeKeymap(&k, c.format, fd, static_cast<uint32_t>(c.text.size() + 1));
    EXPECT_EQ(k.state, nullptr) << "compiled before a key needed it";
    // Shift held, as the compositor tells it at the focus, before any key: the keymap's first
    // modifier, which the keymap compiled later still knows.
    wl::UpdateModifiers(&k, 1, 0, 0, 0);
    EXPECT_EQ(wl::ModifiersOf(&k), c.compiles ? native::kShift : 0u);
    EXPECT_EQ(k.state != nullptr, c.compiles);
    wl::UpdateModifiers(&k, 0, 0, 0, 0);
    const struct {
        uint32_t code;
        native::Key key;
    } keys[] = {{KEY_ENTER, native::Key::Return}, {KEY_KPENTER, native::Key::Return},
                {KEY_ESC, native::Key::Escape},   {KEY_F1, native::Key::F1},
                {KEY_TAB, native::Key::Tab},      {KEY_UP, native::Key::Up},
                {KEY_A, native::Key::Other}};
    for (const auto& key : keys)
        EXPECT_EQ(wl::KeyOf(&k, key.code), key.key) << "evdev code " << key.code;
    EXPECT_EQ(wl::ModifiersOf(&k), 0u);
    wl::DestroyKeyContext(&k);
}

INSTANTIATE_TEST_SUITE_P(
    Keymaps, KeysTest,
    testing::Values(KeymapCase{"Us", WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, UsKeymap(), true},
                    KeymapCase{"Broken", WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1,
                               "xkb_keymap { xkb_keycodes { <ESC> = ; }; nonsense", false},
                    KeymapCase{"NoKeymapFormat", WL_KEYBOARD_KEYMAP_FORMAT_NO_KEYMAP, "", false}),
    [](const testing::TestParamInfo<KeymapCase>& info) { return std::string(info.param.name); });

}  // namespace
