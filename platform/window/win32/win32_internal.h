// What the Win32 back end's bridge files share. Not for use outside the back end; includes
// <windows.h>, so no header of the layer may be included beside it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/window/native.h"

namespace win32 {

std::wstring Widen(const char* utf8);
std::string Narrow(const wchar_t* utf16);

// One native window: the dialog made from the template, or a plain pop-up for the other roles.
class Win32Window : public native::Window {
public:
    Win32Window(native::Host* host, const native::WindowSpec& spec);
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
    void Paint();
    void Blit(HDC dc, const native::Image& surface, const RECT& r) const;
    void AddFresh(const RECT& r);

    native::Host* m_host;
    native::WindowSpec m_spec;
    std::string m_title;
    HWND m_hwnd = nullptr;
    HICON m_icons[2] = {nullptr, nullptr};  // small, big
    HDC m_paintDc = nullptr;                // while WM_PAINT runs
    RECT m_paintArea = {0, 0, 0, 0};        // what that WM_PAINT may draw
    bool m_paintAreaWhole = true;           // the whole of it, its region being a rectangle
    RECT m_fresh = {0, 0, 0, 0};            // presented since the last WM_PAINT, not yet shown
};

// The native window's icon from the layer's ARGB pixels; nullptr when the platform refuses.
HICON MakeIcon(const native::Icon& icon);

}  // namespace win32
