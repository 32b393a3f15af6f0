// The Win32 back end's windows at a scale S: their size, the presses of their client area,
// and a change of DPI while they are up.
#include "platform/window/win32/win32_internal.h"

namespace win32 {
namespace {

using DialogDpiBehaviourFn = BOOL(WINAPI*)(HWND, int, int);
constexpr int kDialogDpiChangeDisableAll = 1;

// The dialog manager left alone with a dialog whose size the back end sets: it would rescale
// the dialog and its font itself on a change of DPI.
void KeepDialogManagerFromRescaling(HWND dialog) {
    FARPROC proc = GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetDialogDpiChangeBehavior");
    auto set = reinterpret_cast<DialogDpiBehaviourFn>(reinterpret_cast<void (*)()>(proc));
    if (set) set(dialog, kDialogDpiChangeDisableAll, kDialogDpiChangeDisableAll);
}

}  // namespace

bool ClickPairs::Second(native::Point at, DWORD time, bool inClient) {
    // The system's own rules, measured in the core's pixels; an unsigned difference measures
    // right across the clock's wrap.
    const int width = GetSystemMetrics(SM_CXDOUBLECLK), height = GetSystemMetrics(SM_CYDOUBLECLK);
    const bool second = m_pending && inClient == m_inClient &&
                        time - m_time < GetDoubleClickTime() && at.x >= m_at.x - width / 2 &&
                        at.x < m_at.x + (width + 1) / 2 && at.y >= m_at.y - height / 2 &&
                        at.y < m_at.y + (height + 1) / 2;
    m_pending = !second;
    m_at = at;
    m_time = time;
    m_inClient = inClient;
    return second;
}

void Win32Window::SizeFromCore() {
    KeepDialogManagerFromRescaling(m_hwnd);
    RECT frame = {0, 0, m_spec.width * m_scale, m_spec.height * m_scale};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_EXSTYLE)));
    SetWindowPos(m_hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::ClientSize(int* width, int* height) const {
    RECT r = {0, 0, 0, 0};
    GetClientRect(m_hwnd, &r);
    *width = (r.right - r.left) / m_scale;
    *height = (r.bottom - r.top) / m_scale;
}

void Win32Window::ClientPress(native::Point at, bool systemDouble) {
    // At 1 the system's answer stands: the rules are its own, in the same pixels.
    const bool second =
        m_scale > 1 ? m_clicks.Second({at.x / m_scale, at.y / m_scale}, GetMessageTime(), true)
                    : systemDouble;
    m_host->ClientPress(at, second);
}

bool Win32Window::KeepsItsSize(UINT message, LPARAM lParam, LRESULT* result) {
    if (message == kWmGetDpiScaledSize) {
        // The size the window has now, for the suggestion that follows.
        RECT r = {0, 0, 0, 0};
        GetWindowRect(m_hwnd, &r);
        auto* size = reinterpret_cast<SIZE*>(lParam);
        if (size) *size = SIZE{r.right - r.left, r.bottom - r.top};
        *result = size != nullptr;
        return true;
    }
    *result = 0;
    return true;
}

}  // namespace win32
