#include "platform/window/sdl/sdl_backend.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/window/sdl/sdl_canvas.h"
#include "platform/window/sdl/sdl_internal.h"
#include "platform/window/sdl/sdl_region.h"

namespace {

constexpr int kMaxSide = 32767;

void Force(const char* hint, const char* value) {
    SDL_SetHintWithPriority(hint, value, SDL_HINT_OVERRIDE);
}

// Where the session has no D-Bus (DBUS_SESSION_BUS_ADDRESS unset), SDL's video start asks
// libdbus for one all the same, which starts a bus of its own (dbus-launch, dbus-daemon) that
// outlives the program. Meanwhile the address names one that cannot be reached; SDL tries the
// bus once and no more after it failed.
class NoSessionBusOfItsOwn {
public:
    NoSessionBusOfItsOwn() : m_set(!SDL_getenv(kAddress)) {
        if (m_set) setenv(kAddress, "unix:path=/dev/null", 1);
    }
    ~NoSessionBusOfItsOwn() {
        if (m_set) unsetenv(kAddress);
    }

private:
    static constexpr const char* kAddress = "DBUS_SESSION_BUS_ADDRESS";
    bool m_set;
};

// The drivers SDL may choose from: the one SDL_VIDEODRIVER names where it is a windowing
// system's, else Wayland first in a Wayland session (which sets DISPLAY too, for Xwayland),
// else X11 first.
const char* VideoDrivers() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    for (const char* shown : {"wayland", "x11", "wayland,x11", "x11,wayland"})
        if (asked && SDL_strcmp(asked, shown) == 0) return shown;
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    return wayland && *wayland ? "wayland,x11" : "x11,wayland";
}

// The Wayland client library writes its own complaint to stderr when it finds no session;
// the failure is the layer's to report, in one line, so stderr is set aside meanwhile. A
// compositor with no seat is left to X11 where SDL may choose it, else refused with a line.
bool InitVideoQuietly(std::string* error) {
    NoSessionBusOfItsOwn noBus;
    const int saved = dup(STDERR_FILENO);
    const int devnull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && devnull >= 0) dup2(devnull, STDERR_FILENO);
    const char* drivers = VideoDrivers();
    bool ok = true;
    if (SDL_strncmp(drivers, "wayland", 7) == 0 && !WaylandSeatOrNoCompositor()) {
        const char* x = SDL_getenv("DISPLAY");
        ok = SDL_strcmp(drivers, "wayland,x11") == 0 && x && *x;
        if (ok) Force(SDL_HINT_VIDEODRIVER, "x11");
        if (!ok && error)
            *error = "the Wayland compositor offers no seat (no pointer, no keyboard), without "
                     "which SDL's Wayland driver cannot run";
    }
    if (ok && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ok = false;
        if (error) *error = "cannot open the display (no X11 or Wayland display to connect to)";
    }
    if (saved >= 0 && devnull >= 0) dup2(saved, STDERR_FILENO);
    if (saved >= 0) close(saved);
    if (devnull >= 0) close(devnull);
    return ok;
}

// A window of this back end that unregisters itself when destroyed, so that loops never see
// a dead window.
class RegisteredWindow : public SdlWindow {
public:
    RegisteredWindow(native::Host* host, native::Role role, SDL_Window* window, SdlCursors* cursors,
                     native::TimerQueue* timers, int scale, std::unique_ptr<SdlCanvas> canvas,
                     std::vector<SdlWindow*>* registry)
        : SdlWindow(host, role, window, cursors, timers, scale, std::move(canvas)),
          m_registry(registry) {
        m_registry->push_back(this);
    }
    ~RegisteredWindow() override {
        m_registry->erase(std::remove(m_registry->begin(), m_registry->end(), this),
                          m_registry->end());
    }

private:
    std::vector<SdlWindow*>* m_registry;
};

// The window an event is for, by SDL's window id; 0 for events of no window.
Uint32 WindowIdOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            return e.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return e.key.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.windowID;
        case SDL_MOUSEMOTION:
            return e.motion.windowID;
        default:
            return 0;
    }
}

class SdlBackendImpl : public native::Backend {
public:
    bool Open(std::string* error) override {
        if (m_open) return true;
        // Every choice here is the program's: SDL's environment variables of the same names
        // do not change them.
        // Where windows are drawn through EGL (Wayland), their alpha reaches the compositor.
        Force(SDL_HINT_VIDEO_EGL_ALLOW_TRANSPARENCY, "1");
        // Only the dialog decides when the program ends; a simulator leaves the screen saver
        // alone; a press does not capture the pointer (the window system's dialogs do not).
        Force(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        Force(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        Force(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
        // The press that activates the window counts, as on the platform; SDL would drop a
        // press that comes within moments of the window's gaining the focus.
        Force(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Only a windowing system will do: SDL would otherwise settle for its off-screen
        // driver (or be sent to its dummy one), and the program would run with nothing to see.
        Force(SDL_HINT_VIDEODRIVER, VideoDrivers());
        // SIGTERM and SIGINT keep their default disposition and end the program at any moment:
        // SDL's handlers would turn them into a quit event, which nobody reads while the
        // program waits for a display that never answers or runs a message box's loop.
        Force(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Before SDL starts, so that the handler SDL puts back when it shuts down is ours.
        IgnoreX11ErrorsOnGoneWindows();
        // SDL would wait for ever on a server that accepts and never answers, and take one that
        // refuses it for no display at all.
        if (std::string why; !X11Connect(&why)) {
            if (error) *error = why;
            return false;
        }
        if (!InitVideoQuietly(error)) return false;
        // After SDL has started, so that no handler of SDL's takes the place of ours.
        EndOnLostX11Display();
        // The software framebuffer where the driver has one: the accelerated default goes
        // through a software OpenGL on machines without a GPU, which costs start-up time and
        // memory. Elsewhere windows are drawn through SDL's renderer (SdlCanvas).
        m_software = HasSoftwareFramebuffer(SDL_GetCurrentVideoDriver());
        if (m_software) Force(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Loaded once for the program: SDL would unload it with the last window, and the
        // driver's allocations would outlive its code.
        if (!m_software) SDL_GL_LoadLibrary(nullptr);
        ReceiveX11Events();
        SDL_StopTextInput();
        m_scale = X11DisplayScale();
        m_open = true;
        return true;
    }

    native::Rect WorkArea() override {
        // On X the same answer as the X11 back end's, from any window of ours on the display.
        native::Rect area;
        if (!m_windows.empty() && X11WorkArea(m_windows.back()->Sdl(), &area)) return area;
        if (m_windows.empty() && X11ScreenWorkArea(&area)) return area;
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(0, &r) != 0 && SDL_GetDisplayBounds(0, &r) != 0)
            return {0, 0, 1024, 768};
        return {r.x, r.y, r.x + r.w, r.y + r.h};
    }

    int Scale() override { return m_scale; }

    std::unique_ptr<native::Window> CreateNativeWindow(native::Host* host,
                                                       const native::WindowSpec& spec,
                                                       std::string* error) override {
        const bool dialog = spec.role == native::Role::Dialog;
        // The scale the desktop asks for is lowered, once, until the program's first window
        // fits the monitor it opens on.
        if (dialog && !m_scaleFitted) {
            m_scaleFitted = true;
            if (m_scale > 1) m_scale = X11FitScale(m_scale, spec.width, spec.height);
        }
        const Uint32 flags = SDL_WINDOW_HIDDEN | (dialog ? SDL_WINDOW_BORDERLESS : 0) |
                             (m_software ? 0 : SDL_WINDOW_OPENGL);
        // Scaled, a size must still fit X's 16 bits.
        if (m_scale > 1 && (spec.width > kMaxSide / m_scale || spec.height > kMaxSide / m_scale)) {
            if (error)
                *error = "cannot create a window of " + std::to_string(spec.width) + " x " +
                         std::to_string(spec.height) + " pixels at scale " +
                         std::to_string(m_scale);
            return nullptr;
        }
        // Drawn through EGL, the window needs an alpha channel to be transparent anywhere.
        if (!m_software) SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_Window* window =
            SDL_CreateWindow(spec.title ? spec.title : "", spec.topLeft.x, spec.topLeft.y,
                             spec.width * m_scale, spec.height * m_scale, flags);
        if (!window) {
            if (error)
                *error =
                    "cannot create a window: " + FailedCall("SDL_CreateWindow", SDL_GetError());
            return nullptr;
        }
        // The framebuffer is made before anything else is set on the window, so that the
        // shape goes onto the native window that will be shown.
        std::unique_ptr<SdlCanvas> canvas;
        std::string reason;
        if (m_software && !SDL_GetWindowSurface(window))
            reason = FailedCall("SDL_GetWindowSurface", SDL_GetError());
        else if (!m_software)
            canvas = SdlCanvas::Create(window, spec.width, spec.height, m_scale, &reason);
        if (!reason.empty()) {
            if (error) *error = "cannot create a window: " + reason;
            SDL_DestroyWindow(window);
            return nullptr;
        }
        if (const auto* owner = dynamic_cast<const SdlWindow*>(spec.owner); owner && !dialog)
            SDL_SetWindowModalFor(window, owner->Sdl());
        // From now on the display is asked through SDL's windows.
        X11Disconnect();
        return std::make_unique<RegisteredWindow>(host, spec.role, window, &m_cursors, &m_timers,
                                                  m_scale, std::move(canvas), &m_windows);
    }

    void RunModalLoop(native::Window* native) override {
        auto* window = static_cast<SdlWindow*>(native);
        bool quit = false;
        ++m_loops;
        // The window just shown is painted before the queue is first pumped, which would
        // hold the first frame back behind everything the server and SDL have queued.
        PaintInvalidWindows();
        while (!window->Host()->Ended()) {
            SDL_Event e;
            if (!SDL_PollEvent(&e)) {
                const bool ticked = !m_timers.Empty() && m_timers.FireDue(native::SteadyMs());
                if (PaintInvalidWindows() || ticked) continue;
                if (!WaitEvent(&e)) {
                    if (!m_timers.Empty()) continue;  // the next timer is due
                    // The event queue is broken: end as a close would rather than spin.
                    window->Host()->CloseRequested();
                    break;
                }
            }
            X11Event x11;
            if (e.type == SDL_QUIT) {
                quit = true;
                window->Host()->CloseRequested();
            } else if (X11EventOf(e, &x11)) {
                if (SdlWindow* target = X11WindowFor(x11.window)) target->DispatchX11(x11);
            } else if (SdlWindow* target = WindowFor(e, window)) {
                target->Dispatch(e);
            }
        }
        --m_loops;
        if (quit && m_loops > 0) {
            // The quit request is for the program: the inner loop's window goes, and the
            // window of the loop around it sees the request next.
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    }

    void Close() override {
        X11Disconnect();
        if (!m_open) return;
        m_cursors.Free();
        ReleaseWayland();
        m_open = false;
        // SDL 2.26's Wayland shutdown leaves its decorations' frames and buffers of its own
        // unfreed; the program is ending, and the compositor lets go of what a client leaves.
        if (!m_software) return;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }

private:
    // The next event, or none (false) once the next timer falls due; false too when the queue
    // is broken, which the caller tells apart by the timers.
    bool WaitEvent(SDL_Event* e) {
        const int wait = m_timers.WaitMs(native::SteadyMs());
        if (wait < 0) return SDL_WaitEvent(e) == 1;
        return SDL_WaitEventTimeout(e, wait) == 1;
    }

    bool PaintInvalidWindows() {
        bool painted = false;
        for (SdlWindow* w : std::vector<SdlWindow*>(m_windows))
            painted |= w->Host()->PaintIfInvalid();
        return painted;
    }

    // The window of ours the event is for; keys of no window of ours go to the loop's.
    SdlWindow* WindowFor(const SDL_Event& e, SdlWindow* loopWindow) const {
        const Uint32 id = WindowIdOf(e);
        for (SdlWindow* w : m_windows)
            if (id != 0 && w->Id() == id) return w;
        return e.type == SDL_KEYDOWN ? loopWindow : nullptr;
    }

    SdlWindow* X11WindowFor(unsigned long x11) const {
        for (SdlWindow* w : m_windows)
            if (x11 != 0 && w->X11Id() == x11) return w;
        return nullptr;
    }

    bool m_open = false;
    bool m_software = true;  // SDL's driver has a software framebuffer (HasSoftwareFramebuffer)
    int m_scale = 1;         // native::Backend::Scale
    bool m_scaleFitted = false;
    int m_loops = 0;
    SdlCursors m_cursors;
    native::TimerQueue m_timers;
    std::vector<SdlWindow*> m_windows;
};

}  // namespace

native::Backend* SdlBackend() {
    static SdlBackendImpl backend;
    return &backend;
}

unsigned long SdlX11WindowForTesting(const native::Window* window) {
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
