// The Win32 back end's windows: creation, and the messages each one answers for the core.
#include <windowsx.h>

#include <cstring>

#include "platform/window/win32/win32_internal.h"

namespace win32 {
namespace {

constexpr wchar_t kPlainClass[] = L"WristsimWindow";

std::vector<Win32Window*>& Registry() {
    static auto& windows = *new std::vector<Win32Window*>;
    return windows;
}

// The messages whose result a dialog procedure returns itself instead of in DWLP_MSGRESULT.
bool ResultIsReturned(UINT message) {
    return message == WM_QUERYDRAGICON || message == WM_INITDIALOG ||
           (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ||
           message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM;
}

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The core initialises the dialog once the window exists (OnInitDialog); here the
        // window only learns whose it is. The dialog has no control to take the focus.
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        return FALSE;
    }
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    LRESULT result = 0;
    if (!window || !window->Handle(message, wParam, lParam, &result)) return FALSE;
    if (ResultIsReturned(message)) return static_cast<INT_PTR>(result);
    SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    LRESULT result = 0;
    if (window && window->Handle(message, wParam, lParam, &result)) return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool RegisterPlainClass() {
    static const bool registered = [] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kPlainClass;
        return RegisterClassExW(&wc) != 0;
    }();
    return registered;
}

std::string LastError(const char* what) {
    return std::string(what) + " (error " + std::to_string(GetLastError()) + ")";
}

}  // namespace

const std::vector<Win32Window*>& Win32Window::All() {
    return Registry();
}

Win32Window::Win32Window(native::Host* host, const native::WindowSpec& spec, int scale,
                         bool sizeFromCore)
    : m_host(host),
      m_spec(spec),
      m_scale(scale < 1 ? 1 : scale),
      m_sizeFromCore(sizeFromCore),
      m_title(spec.title ? spec.title : "") {
    m_spec.title = m_title.c_str();
    Registry().push_back(this);
}

Win32Window::~Win32Window() {
    auto& all = Registry();
    for (auto it = all.begin(); it != all.end(); ++it)
        if (*it == this) {
            all.erase(it);
            break;
        }
    if (m_hwnd) {
        // Nothing reaches the core once it lets the window go.
        SetWindowLongPtrW(m_hwnd, m_spec.templateId ? DWLP_USER : GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
    for (HICON icon : m_icons)
        if (icon) DestroyIcon(icon);
}

bool Win32Window::Create(std::string* error) {
    const bool made = m_spec.templateId ? CreateFromTemplate(error) : CreatePlain(error);
    if (!made) return false;
    SetWindowPos(m_hwnd, nullptr, m_spec.topLeft.x, m_spec.topLeft.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_sizeFromCore && m_spec.templateId) SizeFromCore();
    return true;
}

bool Win32Window::CreateFromTemplate(std::string* error) {
    HINSTANCE module = GetModuleHandleW(nullptr);
    HRSRC res = FindResourceW(module, MAKEINTRESOURCEW(m_spec.templateId), RT_DIALOG);
    HGLOBAL loaded = res ? LoadResource(module, res) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = res ? SizeofResource(module, res) : 0;
    if (!bytes || size < 18) {
        *error = "cannot load the dialog template " + std::to_string(m_spec.templateId);
        return false;
    }
    // A copy without WS_VISIBLE: the core initialises, centres and then shows the window.
    std::vector<DWORD> copy((size + 3) / 4);
    std::memcpy(copy.data(), bytes, size);
    auto* raw = reinterpret_cast<unsigned char*>(copy.data());
    const bool extended = raw[0] == 1 && raw[1] == 0 && raw[2] == 0xFF && raw[3] == 0xFF;
    DWORD style;
    std::memcpy(&style, raw + (extended ? 12 : 0), sizeof style);
    style &= ~static_cast<DWORD>(WS_VISIBLE);
    std::memcpy(raw + (extended ? 12 : 0), &style, sizeof style);
    auto* owner = static_cast<Win32Window*>(m_spec.owner);
    m_hwnd = CreateDialogIndirectParamW(module, reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()),
                                        owner ? owner->Handle() : nullptr, DialogProc,
                                        reinterpret_cast<LPARAM>(this));
    if (!m_hwnd) *error = LastError("cannot create the dialog window");
    // The template has no caption: the window is titled with the application's name.
    if (m_hwnd && !m_title.empty()) SetWindowTextW(m_hwnd, Widen(m_title.c_str()).c_str());
    return m_hwnd != nullptr;
}

bool Win32Window::CreatePlain(std::string* error) {
    if (!RegisterPlainClass()) {
        *error = LastError("cannot register the window class");
        return false;
    }
    const bool box = m_spec.role == native::Role::MessageBox;
    const DWORD style = box ? WS_POPUP | WS_CAPTION | WS_SYSMENU : WS_POPUP;
    const DWORD exStyle = box ? WS_EX_DLGMODALFRAME : WS_EX_APPWINDOW;
    RECT frame = {0, 0, m_spec.width * m_scale, m_spec.height * m_scale};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    auto* owner = static_cast<Win32Window*>(m_spec.owner);
    m_hwnd = CreateWindowExW(exStyle, kPlainClass, Widen(m_spec.title).c_str(), style,
                             m_spec.topLeft.x, m_spec.topLeft.y, frame.right - frame.left,
                             frame.bottom - frame.top, owner ? owner->Handle() : nullptr, nullptr,
                             GetModuleHandleW(nullptr), this);
    if (!m_hwnd) *error = LastError("cannot create a window");
    return m_hwnd != nullptr;
}

bool Win32Window::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const native::Point at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_NCHITTEST: {
            // Frames and captions of the platform's own stay the platform's; the rest is the
            // core's: HTCAPTION there makes the system move the window while the button is held.
            const LRESULT frame = DefWindowProcW(m_hwnd, message, wParam, lParam);
            const int hit = frame == HTCLIENT ? m_host->HitTest(at) : 0;
            if (hit != native::kHitClient && hit != native::kHitCaption) return false;
            *result = hit;
            return true;
        }
        case WM_SETCURSOR:
            if (reinterpret_cast<HWND>(wParam) != m_hwnd) return false;
            if (LOWORD(lParam) != HTCLIENT && LOWORD(lParam) != HTCAPTION) return false;
            m_host->CursorRequest();
            *result = TRUE;
            return true;
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            // The system's move runs while the button is held. A click whose release has
            // already happened would start one that outlives the click (Wine hands it to the
            // window manager, which then drags the window with no button held): none then.
            if (wParam != HTCAPTION) return false;
            // The second press of a double click moves the window as the first one would, as
            // on the other window systems: the double click does not break the drag.
            // At a scale, noted for the double-click rule: a press of the client area after it
            // is no second one. Its point is the screen's, as only another like it pairs with it.
            if (m_scale > 1 && m_host->Enabled())
                m_clicks.Second({at.x / m_scale, at.y / m_scale}, GetMessageTime(), false);
            *result = LeftButtonStillDown()
                          ? DefWindowProcW(m_hwnd, WM_NCLBUTTONDOWN, wParam, lParam)
                          : 0;
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (m_host->Enabled()) ClientPress(at, message == WM_LBUTTONDBLCLK);
            return true;
        case kWmGetDpiScaledSize:
        case kWmDpiChanged:
            // Moved onto a monitor of another DPI: the scale stays the one the program started
            // with, and so do the window's size and place (what the system suggests is not
            // taken, nor the dialog manager's own rescaling of the dialog).
            return KeepsItsSize(message, lParam, result);
        case WM_PAINT:
            Paint();
            return true;
        case WM_ERASEBKGND:
            *result = TRUE;  // the paint covers every pixel
            return true;
        case WM_COMMAND:
            // The dialog manager's keyboard interface: Enter is IDOK, Escape IDCANCEL.
            if (lParam != 0 || (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)) return false;
            if (m_host->Enabled())
                m_host->KeyPressed(
                    LOWORD(wParam) == IDOK ? native::Key::Return : native::Key::Escape, 0);
            return true;
        case WM_CLOSE:
            m_host->CloseRequested();
            return true;
        case WM_TIMER:
            // Also under the system's message box, whose loop paints nothing of ours: what the
            // timer changed is painted here, and shown by the WM_PAINT that follows.
            m_host->TimerFired(static_cast<unsigned>(wParam));
            m_host->PaintIfInvalid();
            return true;
        case WM_DESTROY:
            // Only a destruction by another reaches here: the core's lets the window go first.
            m_host->Destroyed();
            return false;
        case WM_NCDESTROY:
            m_hwnd = nullptr;
            return false;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            if (lParam & (1 << 30)) return message == WM_KEYDOWN;  // a repeat
            const native::Key key = KeyOf(wParam);
            // In a dialog Enter and Escape come as commands (above).
            const bool command =
                m_spec.templateId && (key == native::Key::Return || key == native::Key::Escape);
            if (!command && m_host->Enabled()) m_host->KeyPressed(key, ModifiersHeld(message));
            // System keys go on to the default processing: Alt+F4 is a close request there.
            return message == WM_KEYDOWN;
        }
        case WM_HELP:
            *result = TRUE;  // F1 was the core's already, as a key
            return true;
        case WM_QUERYDRAGICON:
            *result = reinterpret_cast<LRESULT>(m_icons[1] ? m_icons[1] : m_icons[0]);
            return true;
        default:
            return false;
    }
}

native::Point Win32Window::Position() const {
    RECT r = {0, 0, 0, 0};
    GetWindowRect(m_hwnd, &r);
    return native::Point{r.left, r.top};
}

void Win32Window::SetPosition(native::Point p) {
    SetWindowPos(m_hwnd, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::Show() {
    ShowWindow(m_hwnd, SW_SHOW);
    SetForegroundWindow(m_hwnd);
    SetFocus(m_hwnd);
}

void Win32Window::Hide() {
    ShowWindow(m_hwnd, SW_HIDE);
}

void Win32Window::SetCursor(native::Cursor cursor) {
    ::SetCursor(LoadCursorW(nullptr, cursor == native::Cursor::SizeAll ? IDC_SIZEALL : IDC_ARROW));
}

bool Win32Window::IsIconic() const {
    return ::IsIconic(m_hwnd) != FALSE;
}

bool Win32Window::IsVisible() const {
    return IsWindowVisible(m_hwnd) != FALSE;
}

void Win32Window::SetIcon(const native::Icon& icon, bool big) {
    HICON made = MakeIcon(icon);
    if (!made) return;
    SendMessageW(m_hwnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(made));
    HICON& slot = m_icons[big ? 1 : 0];
    if (slot) DestroyIcon(slot);
    slot = made;
}

}  // namespace win32
