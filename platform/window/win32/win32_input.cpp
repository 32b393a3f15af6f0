// What the Win32 back end reads of the keyboard and the mouse: the keys the core knows, the
// modifiers held with one, and whether a press is still held.
#include "platform/window/win32/win32_internal.h"

namespace win32 {

native::Key KeyOf(WPARAM vk) {
    switch (vk) {
        case VK_RETURN:
            return native::Key::Return;
        case VK_ESCAPE:
            return native::Key::Escape;
        case VK_F1:
            return native::Key::F1;
        case VK_TAB:
            return native::Key::Tab;
        case VK_SPACE:
            return native::Key::Space;
        case VK_LEFT:
            return native::Key::Left;
        case VK_UP:
            return native::Key::Up;
        case VK_RIGHT:
            return native::Key::Right;
        case VK_DOWN:
            return native::Key::Down;
        default:
            return native::Key::Other;
    }
}

unsigned ModifiersHeld(UINT message) {
    unsigned mods = 0;
    if (GetKeyState(VK_SHIFT) < 0) mods |= native::kShift;
    if (GetKeyState(VK_CONTROL) < 0) mods |= native::kCtrl;
    if (message == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0) mods |= native::kAlt;
    return mods;
}

bool LeftButtonStillDown() {
    const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    if (!(GetAsyncKeyState(button) & 0x8000)) return false;
    MSG pending;
    return !PeekMessageW(&pending, nullptr, WM_NCLBUTTONUP, WM_NCLBUTTONUP, PM_NOREMOVE) &&
           !PeekMessageW(&pending, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE);
}

}  // namespace win32
