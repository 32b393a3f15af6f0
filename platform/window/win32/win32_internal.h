// What the Win32 back end's bridge files share. Not for use outside the back end; includes
// <windows.h>, so no header of the layer may be included beside it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/window/native.h"

namespace win32 {

// The messages of a DPI change, which older headers lack.
constexpr UINT kWmDpiChanged = 0x02E0;
constexpr UINT kWmGetDpiScaledSize = 0x02E4;

std::wstring Widen(const char* utf8);
std::string Narrow(const wchar_t* utf16);

// (win32_message_box.cpp) MessageBoxW, its box closed as by its OK when another program hides
// it, which would otherwise leave the owner disabled with no box in sight.
int WatchedMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

// (win32_input.cpp) The core's key for a virtual key (Key::Other for the rest), the modifiers
// held with the key of this message, and whether the left button is held now and its release
// is not waiting in the queue already.
native::Key KeyOf(WPARAM vk);
unsigned ModifiersHeld(UINT message);
bool LeftButtonStillDown();

// The presses of the left button a second one may make a double click with, told apart at a
// scale above 1 by the back end itself, in the core's pixels: the system would measure the
// double click's rectangle in the screen's, which do not grow with the window.
class ClickPairs {
public:
    // Whether this press (at the core's pixel, of the client area or not) is the second of a
    // double click; it becomes the first of a new pair when it is not.
    bool Second(native::Point at, DWORD time, bool inClient);

private:
    bool m_pending = false;
    native::Point m_at;
    DWORD m_time = 0;
    bool m_inClient = false;
};

// One native window: the dialog made from the template, or a plain pop-up for the other roles.
// At a scale S above 1 each of the core's pixels is an S x S block of the window's: the size,
// the shape and what is presented are multiplied by S, exposures and presses divided.
class Win32Window : public native::Window {
public:
    // scale: the back end's S; sizeFromCore: the window is made the core's size times S, not the
    // size the dialog manager gives the template in this system's dialog font.
    Win32Window(native::Host* host, const native::WindowSpec& spec, int scale = 1,
                bool sizeFromCore = false);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Makes the native window; false with a reason when the platform refuses.
    bool Create(std::string* error);
    HWND Handle() const { return m_hwnd; }
    native::Host* Host() const { return m_host; }

    void ClientSize(int* width, int* height) const override;
    native::Point Position() const override;
    void SetPosition(native::Point topLeft) override;
    void Show() override;
    void Hide() override;
    void SetShape(const native::Rect* rects, size_t count) override;
    void SetIcon(const native::Icon& icon, bool big) override;
    void SetCursor(native::Cursor cursor) override;
    bool IsIconic() const override;
    bool IsVisible() const override;
    void Present(const native::Image& surface, native::Rect r) override;
    void SetTimer(unsigned id, unsigned ms) override {
        if (m_hwnd)
            ::SetTimer(m_hwnd, id, ms < native::kMinTimerMs ? native::kMinTimerMs : ms, nullptr);
    }
    void KillTimer(unsigned id) override {
        if (m_hwnd) ::KillTimer(m_hwnd, id);
    }

    // The window's messages; false for those left to the default processing.
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Every window of the back end, for the idle paint.
    static const std::vector<Win32Window*>& All();

private:
    bool CreateFromTemplate(std::string* error);
    bool CreatePlain(std::string* error);
    void SizeFromCore();
    void Paint();
    // r in the core's pixels.
    void Blit(HDC dc, const native::Image& surface, const RECT& r) const;
    // r in the window's.
    void AddFresh(const RECT& r);
    // A press of the client area (at the window's pixel) for the host.
    void ClientPress(native::Point at, bool systemDouble);
    // WM_GETDPISCALEDSIZE and WM_DPICHANGED, answered so that nothing changes.
    bool KeepsItsSize(UINT message, LPARAM lParam, LRESULT* result);

    native::Host* m_host;
    native::WindowSpec m_spec;
    int m_scale;
    bool m_sizeFromCore;
    ClickPairs m_clicks;  // at a scale above 1
    std::string m_title;
    HWND m_hwnd = nullptr;
    HICON m_icons[2] = {nullptr, nullptr};  // small, big
    HDC m_paintDc = nullptr;                // while WM_PAINT runs
    // In the window's pixels (the core's times the scale), like the update region.
    RECT m_paintArea = {0, 0, 0, 0};  // what that WM_PAINT may draw
    bool m_paintAreaWhole = true;     // the whole of it, its region being a rectangle
    RECT m_fresh = {0, 0, 0, 0};      // presented since the last WM_PAINT, not yet shown
};

// The native window's icon from the layer's ARGB pixels; nullptr when the platform refuses.
HICON MakeIcon(const native::Icon& icon);

}  // namespace win32
