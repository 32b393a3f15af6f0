#include "platform/window/win32/win32_backend.h"

#include "platform/window/win32/win32_dpi.h"
#include "platform/window/win32/win32_internal.h"

namespace win32 {

std::wstring Widen(const char* utf8) {
    if (!utf8 || !*utf8) return std::wstring();
    // A length of -1 counts the terminating null too: "abc" gives n = 4, and the final resize cuts
    // the string back to 3.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
    out.resize(static_cast<size_t>(n) - 1);
    return out;
}

std::string Narrow(const wchar_t* utf16) {
    if (!utf16 || !*utf16) return std::string();
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n) - 1);
    return out;
}

namespace {

class Win32BackendImpl : public native::Backend {
public:
    bool Open(std::string*) override {
        if (!m_open) {
            // Before the first window: the system reads the awareness when it makes one.
            const long dpi = PrimaryMonitorDpi(DeclareDpiAwareness());
            m_scale = dpi ? ScaleOfDpi(dpi) : 1;
            // At 96 the dialog manager's size is the program's as it always was; at any other
            // DPI it would follow the dialog font, which scales by the DPI, not by S.
            m_sizeFromCore = dpi && dpi != 96;
            m_open = true;
        }
        return true;
    }

    int Scale() override { return m_scale; }

    native::Rect WorkArea() override {
        RECT r = {0, 0, 0, 0};
        // If the query fails, the whole primary screen stands in, taskbar included.
        if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0))
            r = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return native::Rect{r.left, r.top, r.right, r.bottom};
    }

    std::unique_ptr<native::Window> CreateNativeWindow(native::Host* host,
                                                       const native::WindowSpec& spec,
                                                       std::string* error) override {
        auto window = std::make_unique<Win32Window>(host, spec, m_scale, m_sizeFromCore);
        std::string reason;
        if (!window->Create(&reason)) {
            if (error) *error = reason;
            return nullptr;
        }
        return window;
    }

    void RunModalLoop(native::Window* native) override {
        auto* window = static_cast<Win32Window*>(native);
        native::Host* host = window->Host();
        while (!host->Ended()) {
            MSG msg;
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // The queue is empty: what the core invalidated is painted now, and shown by
                // the WM_PAINT that follows. Then wait, without a timer, for the next message.
                if (PaintInvalidWindows()) continue;
                WaitMessage();
                continue;
            }
            if (msg.message == WM_QUIT) {
                // Someone asked the program to end: the loop ends as a close would end it, and
                // the request stays for whoever runs the outer loop.
                host->CloseRequested();
                // PM_REMOVE took WM_QUIT off the queue, so it is posted again with the same exit
                // code; otherwise an outer loop would never see it.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            // A true result means the message has already been processed, so translating or
            // dispatching it again would handle it twice.
            if (IsDialogMessageW(window->Handle(), &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    bool SystemMessageBox(const char* text, const char* caption, bool exclamation,
                          native::Window* owner) override {
        // Drawn for the DPI like the windows, also when it is the first window of the run.
        Open(nullptr);
        auto* parent = static_cast<Win32Window*>(owner);
        WatchedMessageBox(parent ? parent->Handle() : nullptr, Widen(text).c_str(),
                          Widen(caption).c_str(), MB_OK | (exclamation ? MB_ICONEXCLAMATION : 0));
        return true;
    }

private:
    static bool PaintInvalidWindows() {
        bool painted = false;
        // Iterates over a copy, because a window created during a paint would grow the registry
        // and invalidate its iterators.
        const std::vector<Win32Window*> windows = Win32Window::All();
        for (Win32Window* w : windows)
            painted |= w->Host()->PaintIfInvalid();
        return painted;
    }

    bool m_open = false;
    int m_scale = 1;
    bool m_sizeFromCore = false;
};

}  // namespace
}  // namespace win32

native::Backend* Win32Backend() {
    static win32::Win32BackendImpl backend;
    return &backend;
}
