#include "platform/window/sdl_backend.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/window/sdl_internal.h"

namespace {

bool g_forceBoxFailure = false;

// The Wayland client library writes its own complaint to stderr when it finds no session;
// the failure is the layer's to report, in one line, so stderr is set aside meanwhile.
bool InitVideoQuietly() {
    const int saved = dup(STDERR_FILENO);
    const int devnull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && devnull >= 0) dup2(devnull, STDERR_FILENO);
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (saved >= 0 && devnull >= 0) dup2(saved, STDERR_FILENO);
    if (saved >= 0) close(saved);
    if (devnull >= 0) close(devnull);
    return ok;
}

// A window of this back end that unregisters itself when destroyed, so that loops never see
// a dead window.
class RegisteredWindow : public SdlWindow {
public:
    RegisteredWindow(CWnd* owner, int w, int h, SDL_Window* window,
                     std::vector<SdlWindow*>* registry)
        : SdlWindow(owner, w, h, window), m_registry(registry) {
        m_registry->push_back(this);
    }
    ~RegisteredWindow() override {
        m_registry->erase(std::remove(m_registry->begin(), m_registry->end(), this),
                          m_registry->end());
    }

private:
    std::vector<SdlWindow*>* m_registry;
};

class SdlBackendImpl : public Backend {
public:
    bool Open(std::string* error) override {
        if (m_open) return true;
        // The software framebuffer: the accelerated default goes through a software OpenGL on
        // machines without a GPU, which costs start-up time and memory.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Only the dialog decides when the program ends; a simulator leaves the screen saver
        // alone; a press does not capture the pointer (the window system's dialogs do not).
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
        // The press that activates the window counts, as on the platform; SDL would drop a
        // press that comes within moments of the window's gaining the focus.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Only a windowing system will do: SDL would otherwise settle for its off-screen
        // driver, and the program would run with nothing to see.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
        // Before SDL starts, so that the handler SDL puts back when it shuts down is ours.
        IgnoreX11ErrorsOnGoneWindows();
        if (!InitVideoQuietly()) {
            if (error) *error = "cannot open the display (no X11 or Wayland display to connect to)";
            return false;
        }
        SDL_StopTextInput();
        m_open = true;
        return true;
    }

    CRect WorkArea() override {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(0, &r) != 0 && SDL_GetDisplayBounds(0, &r) != 0)
            return CRect(0, 0, 1024, 768);
        return CRect(r.x, r.y, r.x + r.w, r.y + r.h);
    }

    std::unique_ptr<NativeWindow> CreateNativeWindow(CWnd* owner, int width, int height,
                                                     CPoint topLeft, std::string* error) override {
        SDL_Window* window = SDL_CreateWindow("", topLeft.x, topLeft.y, width, height,
                                              SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
        // The framebuffer is made before anything else is set on the window, so that the
        // shape goes onto the native window that will be shown.
        if (!window || !SDL_GetWindowSurface(window)) {
            if (error) *error = std::string("cannot create a window: ") + SDL_GetError();
            if (window) SDL_DestroyWindow(window);
            return nullptr;
        }
        auto native = std::make_unique<RegisteredWindow>(owner, width, height, window, &m_windows);
        if (native->Surface().IsNull()) {
            if (error) *error = "cannot create a window surface";
            return nullptr;
        }
        return native;
    }

    void RunModalLoop(NativeWindow* native) override {
        auto* window = static_cast<SdlWindow*>(native);
        while (!window->Ended()) {
            SDL_Event e;
            if (!SDL_PollEvent(&e)) {
                if (PaintInvalidWindows()) continue;
                if (!SDL_WaitEvent(&e)) {
                    // The event queue is broken: end as a close would rather than spin.
                    window->CloseRequested();
                    break;
                }
            }
            window->Dispatch(e);
        }
    }

    void SetCursor(HCURSOR cursor) override {
        if (!m_open || !cursor) return;
        const bool arrow = *cursor == StandardCursor::Arrow;
        SDL_Cursor*& slot = arrow ? m_arrow : m_sizeAll;
        if (!slot)
            slot =
                SDL_CreateSystemCursor(arrow ? SDL_SYSTEM_CURSOR_ARROW : SDL_SYSTEM_CURSOR_SIZEALL);
        if (slot) SDL_SetCursor(slot);
    }

    int MessageBox(const char* text, const char* caption, UINT type) override {
        SDL_Window* parent = nullptr;
        if (CDialog* active = AfxGetActiveDialog(); active && active->Native())
            parent = static_cast<SdlWindow*>(active->Native())->Sdl();
        if (!g_forceBoxFailure) {
            SDL_MessageBoxButtonData ok{
                SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                IDOK, "OK"};
            const Uint32 flags = (type & 0xF0) == MB_ICONEXCLAMATION ? SDL_MESSAGEBOX_WARNING
                                                                     : SDL_MESSAGEBOX_INFORMATION;
            SDL_MessageBoxData data{flags, parent, caption, text, 1, &ok, nullptr};
            int pressed = 0;
            if (SDL_ShowMessageBox(&data, &pressed) == 0) return IDOK;
        }
        return RunFallbackMessageBox(text, caption, type, parent, m_windows);
    }

    void Close() override {
        if (!m_open) return;
        if (m_arrow) SDL_FreeCursor(m_arrow);
        if (m_sizeAll) SDL_FreeCursor(m_sizeAll);
        m_arrow = m_sizeAll = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        m_open = false;
    }

private:
    bool PaintInvalidWindows() {
        bool painted = false;
        for (SdlWindow* w : std::vector<SdlWindow*>(m_windows))
            painted |= w->PaintIfInvalid();
        return painted;
    }

    bool m_open = false;
    SDL_Cursor* m_arrow = nullptr;
    SDL_Cursor* m_sizeAll = nullptr;
    std::vector<SdlWindow*> m_windows;
};

}  // namespace

Backend* SdlBackend() {
    static SdlBackendImpl backend;
    return &backend;
}

void SdlForceSystemMessageBoxFailureForTesting(bool fail) {
    g_forceBoxFailure = fail;
}

unsigned long SdlX11WindowForTesting(const NativeWindow* window) {
    const auto* sdl = dynamic_cast<const SdlWindow*>(window);
    return sdl ? X11WindowOf(sdl->Sdl()) : 0;
}

// SDL opens the session bus when video starts, and libdbus keeps a read buffer of its own
// until exit, which leak checkers report: the buffer is neither ours nor growing. The note
// that the suppression served would be a line on stderr of its own, so it is left out.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
