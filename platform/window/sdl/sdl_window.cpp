#include <algorithm>
#include <climits>

#include "platform/window/sdl/sdl_canvas.h"
#include "platform/window/sdl/sdl_internal.h"
#include "platform/window/sdl/sdl_region.h"

namespace {

SDL_HitTestResult HitTestCallback(SDL_Window*, const SDL_Point* area, void* data) {
    // SDL asks for releases too (Wayland), before it records them: the button is still down
    // then. A release moves nothing, and is no press to hit-test.
    if (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) return SDL_HITTEST_NORMAL;
    auto* self = static_cast<SdlWindow*>(data);
    const native::Point origin = self->Position();
    const int hit = self->HitTestPress({origin.x + area->x, origin.y + area->y});
    return hit == native::kHitCaption ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

native::Key KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return native::Key::Return;
        case SDLK_ESCAPE:
            return native::Key::Escape;
        case SDLK_F1:
            return native::Key::F1;
        case SDLK_TAB:
            return native::Key::Tab;
        case SDLK_SPACE:
            return native::Key::Space;
        case SDLK_LEFT:
            return native::Key::Left;
        case SDLK_RIGHT:
            return native::Key::Right;
        case SDLK_UP:
            return native::Key::Up;
        case SDLK_DOWN:
            return native::Key::Down;
        default:
            return native::Key::Other;
    }
}

unsigned Modifiers(Uint16 mod) {
    return ((mod & KMOD_SHIFT) ? native::kShift : 0) | ((mod & KMOD_CTRL) ? native::kCtrl : 0) |
           ((mod & KMOD_ALT) ? native::kAlt : 0);
}

}  // namespace

void SdlCursors::Set(native::Cursor cursor) {
    const bool arrow = cursor == native::Cursor::Arrow;
    SDL_Cursor*& slot = arrow ? m_arrow : m_sizeAll;
    if (!slot)
        slot = SDL_CreateSystemCursor(arrow ? SDL_SYSTEM_CURSOR_ARROW : SDL_SYSTEM_CURSOR_SIZEALL);
    if (slot) SDL_SetCursor(slot);
}

void SdlCursors::Free() {
    if (m_arrow) SDL_FreeCursor(m_arrow);
    if (m_sizeAll) SDL_FreeCursor(m_sizeAll);
    m_arrow = m_sizeAll = nullptr;
}

SdlWindow::SdlWindow(native::Host* host, native::Role role, SDL_Window* window, SdlCursors* cursors,
                     native::TimerQueue* timers, int scale, std::unique_ptr<SdlCanvas> canvas)
    : m_host(host),
      m_role(role),
      m_window(window),
      m_cursors(cursors),
      m_timers(timers),
      m_scale(scale),
      m_x11(X11WindowOf(window)),
      m_desktop(X11DesktopOf(window)),
      m_canvas(std::move(canvas)) {
    // The dialog is frameless and hit-tested for its moves; a box is the window manager's. On
    // X11 the presses come from the X events instead (DispatchX11), and the window asks for
    // no frame itself, as SDL does only where a window manager has made the atom already.
    if (role == native::Role::Dialog && !m_x11)
        SDL_SetWindowHitTest(m_window, HitTestCallback, this);
    if (role == native::Role::Dialog && m_x11) {
        X11MakeFrameless(m_window);
        X11AskNoShadow(m_window, 0);
    }
    // One size, the least and the most: a tiling compositor (sway) floats such a window
    // instead of giving it a tile.
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    SDL_SetWindowMinimumSize(m_window, w, h);
    SDL_SetWindowMaximumSize(m_window, w, h);
}

SdlWindow::~SdlWindow() {
    m_timers->KillAll(m_host);
    SDL_SetWindowHitTest(m_window, nullptr, nullptr);
    if (m_destroyed) X11AnswerWaitsForUnmap(m_window);
    m_canvas.reset();  // the renderer before its window
    SDL_DestroyWindow(m_window);
}

void SdlWindow::ClientSize(int* width, int* height) const {
    SDL_GetWindowSize(m_window, width, height);
    *width /= m_scale;
    *height /= m_scale;
}

native::Point SdlWindow::Position() const {
    int x = 0, y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    return {x, y};
}

void SdlWindow::SetPosition(native::Point p) {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    p = X11OnScreen(m_window, p, w, h);
    // Not yet shown, the window is where it was made, which Xwayland's window manager keeps;
    // a move before the map it answers by putting the window at its own corner instead.
    const native::Point at = Position();
    if (!m_everShown && at.x == p.x && at.y == p.y) return;
    SDL_SetWindowPosition(m_window, p.x, p.y);
}

void SdlWindow::Show() {
    if (m_destroyed) return;
    m_everShown = true;
    m_hidden = false;
    SDL_ShowWindow(m_window);
    // On X11 the activation is asked for by the back end, with a server time: SDL's would
    // carry its last user time, 0 before any input. Without a window manager the window
    // takes the focus itself.
    if (!m_x11) SDL_RaiseWindow(m_window);
    X11Shown(m_window, m_desktop.get());
    // Should mapping have given SDL a new native window, the shape goes onto that one.
    if (m_shaped) ApplyX11Shape(m_window, m_shape.data(), m_shape.size(), m_scale);
}

void SdlWindow::Hide() {
    m_hidden = true;
    // SDL would wait for the unmap of a window that is no more.
    if (!m_destroyed) SDL_HideWindow(m_window);
}

void SdlWindow::SetShape(const native::Rect* rects, size_t count) {
    m_shaped = rects != nullptr;
    m_shape.assign(rects, rects ? rects + count : rects);
    static const native::Rect kNone;
    const native::Rect* shape = m_shaped ? (m_shape.empty() ? &kNone : m_shape.data()) : nullptr;
    if (m_canvas) {
        // Alpha shows the shape, and the input region passes what is outside it on.
        int w = 0, h = 0;
        ClientSize(&w, &h);
        m_canvas->SetShape(shape, m_shape.size(), m_host->Surface());
        SetWaylandInputRegion(m_window, InputRegion(w, h, shape, m_shape.size(), m_scale));
        return;
    }
    const bool applied = ApplyX11Shape(m_window, shape, m_shape.size(), m_scale);
    // What the shape shows, where the server shapes the window; else the whole window shows.
    m_shown = {0, 0, INT_MAX, INT_MAX};
    if (m_shaped && applied) {
        m_shown = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (const native::Rect& r : m_shape) {
            if (r.left >= r.right || r.top >= r.bottom) continue;
            m_shown = {std::min(m_shown.left, r.left), std::min(m_shown.top, r.top),
                       std::max(m_shown.right, r.right), std::max(m_shown.bottom, r.bottom)};
        }
    }
}

void SdlWindow::SetIcon(const native::Icon& icon, bool) {
    // SDL keeps one icon per window; the layer's icon serves as large and small alike.
    if (!icon.argb) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.argb),
                                                        icon.width, icon.height, 32, icon.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(m_window, s);
    SDL_FreeSurface(s);
}

void SdlWindow::SetCursor(native::Cursor cursor) {
    m_cursors->Set(cursor);
}

bool SdlWindow::IsIconic() const {
    return SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED;
}
bool SdlWindow::IsVisible() const {
    return SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN;
}

int SdlWindow::HitTestPress(native::Point screen) {
    const int hit = m_host->HitTest(screen);
    // A caption press goes to the window manager: no button event follows for it.
    m_pressPoint = screen;
    m_hasPressPoint = hit != native::kHitCaption;
    return hit;
}

void SdlWindow::Dispatch(const SDL_Event& e) {
    const native::Point origin = Position();
    const bool input = m_host->Enabled();  // a disabled window's input is dropped
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // While the window moves with it, the pointer is the move's.
            if (input && !X11OwnMoveActive(m_desktop.get()))
                m_host->PointerMoved({origin.x + e.motion.x, origin.y + e.motion.y},
                                     e.motion.state & SDL_BUTTON_LMASK);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // HTCAPTION presses never arrive here: the hit-test callback gave them to the
            // window manager. On X11 the press came as the X event before this one.
            if (e.button.button == SDL_BUTTON_LEFT && !m_x11) {
                const native::Point at =
                    m_hasPressPoint ? m_pressPoint
                                    : native::Point{origin.x + e.button.x, origin.y + e.button.y};
                m_hasPressPoint = false;
                if (input) m_host->LeftPressed(at, e.button.timestamp);
            }
            break;
        case SDL_KEYDOWN:
            if (input && !e.key.repeat)
                m_host->KeyPressed(KeyOf(e.key.keysym.sym), Modifiers(e.key.keysym.mod));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                int w = 0, h = 0;
                ClientSize(&w, &h);
                m_host->Exposed({0, 0, w, h});
            }
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) m_host->CloseRequested();
            // A box hidden by another program (unmapped, withdrawn) is closed as by its OK:
            // the window it holds disabled would otherwise wait for a box no one sees.
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN && m_role == native::Role::MessageBox &&
                m_everShown && !m_hidden)
                m_host->CloseRequested();
            break;
        default:
            break;
    }
}

void SdlWindow::DispatchX11(const X11Event& x) {
    switch (x.kind) {
        case X11Event::Press:
        case X11Event::Release:
            DispatchX11Button(x);
            break;
        case X11Event::Motion:
            X11FollowOwnMove(m_window, m_desktop.get(), x.root, false);
            break;
        case X11Event::Map:
            // Not a window under a modal box, whose box keeps the keyboard.
            if (m_host->Enabled()) X11Mapped(m_window, m_desktop.get());
            break;
        case X11Event::Reparent:
            if (m_role == native::Role::Dialog) X11AskNoShadow(m_window, x.parent);
            break;
        case X11Event::Destroy:
            m_destroyed = true;
            m_moveAsked = false;
            m_host->Destroyed();
            break;
    }
}

void SdlWindow::DispatchX11Button(const X11Event& b) {
    if (b.kind == X11Event::Release) X11FollowOwnMove(m_window, m_desktop.get(), b.root, true);
    if (b.kind == X11Event::Release) {
        // The release reached the window, so the window manager has not taken the pointer
        // for the move it was asked for, and would take it with no button held: called off.
        if (m_moveAsked) X11CancelMove(m_window);
        m_moveAsked = false;
        return;
    }
    m_moveAsked = false;
    if (!m_host->Enabled()) return;  // dropped, not kept for later
    const int hit = m_host->LeftPressed(b.root, b.time);
    if (hit == native::kHitCaption && m_role == native::Role::Dialog) StartX11Move(b.root, b.time);
}

// The move is asked for at the press, before the pointer moves, so that a window manager
// that anchors it where the pointer is when the request comes anchors it at the press. A
// click that is over already (its release queued) moves nothing; one whose release reaches
// the window after the request calls the move off (DispatchX11Button), or a lagging window
// manager would grab the pointer with no button held and swallow the next clicks. Where no
// window manager offers the move, the back end moves the window itself.
void SdlWindow::StartX11Move(native::Point press, uint32_t time) {
    if (!X11LeftButtonHeld(m_window)) return;
    if (!X11WindowManagerMoves(m_window)) {
        X11StartOwnMove(m_window, m_desktop.get(), press);
        return;
    }
    X11StartMove(m_window, press, time);
    m_moveAsked = true;
}
