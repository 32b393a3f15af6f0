/*
 * Carries pixels and input between the window layer and one SDL window. Drawing goes out through
 * Present, which copies a rectangle of the window's image into SDL's window surface. Input comes
 * in through Dispatch, which checks mouse and window events against this window's id and turns
 * window-relative points into screen points. A left press takes two steps: SDL first runs the
 * hit-test callback, which records the point through HitTestPress, and a button event that follows
 * uses that recorded point.
 */
#include <algorithm>

#include "platform/window/icon.h"
#include "platform/window/sdl_internal.h"

namespace {

// SDL gives the point relative to the window, while HitTestPress takes a screen point: with the
// window at (100, 50), an area of (10, 5) is asked about as (110, 55).
SDL_HitTestResult HitTestCallback(SDL_Window*, const SDL_Point* area, void* data) {
    auto* self = static_cast<SdlWindow*>(data);
    const CPoint origin = self->Position();
    const UINT hit = self->HitTestPress(CPoint(origin.x + area->x, origin.y + area->y));
    return hit == HTCAPTION ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

UINT VirtualKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_F1:
            return VK_F1;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_DOWN:
            return VK_DOWN;
        default:
            // Unlisted keys are still reported to the window, as VK_OTHER, rather than dropped.
            return VK_OTHER;
    }
}

// SDL's KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each cover the left and the right key, so either one
// sets the single held bit.
UINT Modifiers(Uint16 mod) {
    return ((mod & KMOD_SHIFT) ? KMOD_SHIFT_HELD : 0) | ((mod & KMOD_CTRL) ? KMOD_CTRL_HELD : 0) |
           ((mod & KMOD_ALT) ? KMOD_ALT_HELD : 0);
}

}  // namespace

void PresentPixels(SDL_Window* window, const CBitmap& image, const CRect& r) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    CRect area;
    // The rectangle is cut to the image here and to SDL's surface below, as the two may differ in
    // size. Without both cuts the copy could read or write past a buffer; an empty result ends the
    // call.
    if (!surface || !area.IntersectRect(r, image.Bounds())) return;
    if (!area.IntersectRect(area, CRect(0, 0, surface->w, surface->h))) return;
    const int w = static_cast<int>(area.Width()), h = static_cast<int>(area.Height());
    // The pitch counts bytes, so the offset is worked out on a byte pointer: with a pitch of 400
    // and 4 bytes per pixel, an area at left 3, top 2 starts at byte 812.
    uint8_t* dst = static_cast<uint8_t*>(surface->pixels) + area.top * surface->pitch +
                   area.left * surface->format->BytesPerPixel;
    const uint32_t* src = image.Row(area.top) + area.left;
    const int srcPitch = image.Width() * 4;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // With the same pixel layout on both sides rows are copied as they are; for other layouts SDL
    // converts them on the way.
    if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
        for (int y = 0; y < h; ++y)
            std::copy(src + y * image.Width(), src + y * image.Width() + w,
                      reinterpret_cast<uint32_t*>(dst + y * surface->pitch));
    } else {
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, src, srcPitch, surface->format->format, dst,
                          surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const SDL_Rect rect{area.left, area.top, w, h};
    SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

SdlWindow::SdlWindow(CWnd* owner, int width, int height, SDL_Window* window)
    : NativeWindow(owner, width, height), m_window(window) {
    SDL_SetWindowHitTest(m_window, HitTestCallback, this);
}

SdlWindow::~SdlWindow() {
    // The callback holds a raw pointer to this object, so it is taken off before the window and
    // the object go.
    SDL_SetWindowHitTest(m_window, nullptr, nullptr);
    SDL_DestroyWindow(m_window);
}

CPoint SdlWindow::Position() const {
    int x = 0, y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    return CPoint(x, y);
}

void SdlWindow::SetPosition(CPoint p) {
    SDL_SetWindowPosition(m_window, p.x, p.y);
}

void SdlWindow::Show() {
    SDL_ShowWindow(m_window);
    SDL_RaiseWindow(m_window);
    // Should mapping have given SDL a new native window, the shape goes onto that one.
    ApplyShape();
}

void SdlWindow::Hide() {
    SDL_HideWindow(m_window);
}

void SdlWindow::ApplyShape() {
    ApplyX11Shape(m_window, Region());
}

void SdlWindow::SetIcon(HICON icon, bool) {
    // SDL keeps one icon per window; the layer's icon serves as large and small alike.
    if (!icon) return;
    // The surface borrows the icon's pixels without copying them, so they must stay alive until it
    // is freed below.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon->pixels.data()),
                                                        icon->width, icon->height, 32,
                                                        icon->width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    // SDL makes its own copy of the icon, which is why the surface can be freed straight after.
    SDL_SetWindowIcon(m_window, s);
    SDL_FreeSurface(s);
}

bool SdlWindow::IsIconic() const {
    return SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED;
}
bool SdlWindow::IsVisible() const {
    return SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN;
}

void SdlWindow::Present(const CRect& r) {
    PresentPixels(m_window, Surface(), r);
}

// Keeps the tested point for the button event that follows, so that the press is handled exactly
// where it was hit-tested even if the window's position reads differently by then.
UINT SdlWindow::HitTestPress(CPoint screen) {
    const UINT hit = HitTest(screen);
    // A caption press goes to the window manager: no button event follows for it.
    m_pressPoint = screen;
    m_hasPressPoint = hit != HTCAPTION;
    return hit;
}

void SdlWindow::Dispatch(const SDL_Event& e) {
    const CPoint origin = Position();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.windowID == Id())
                PointerMoved(CPoint(origin.x + e.motion.x, origin.y + e.motion.y),
                             e.motion.state & SDL_BUTTON_LMASK);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // HTCAPTION presses never arrive here: the hit-test callback gave them to the
            // window manager.
            if (e.button.windowID == Id() && e.button.button == SDL_BUTTON_LEFT) {
                CPoint at = m_hasPressPoint ? m_pressPoint
                                            : CPoint(origin.x + e.button.x, origin.y + e.button.y);
                // A recorded point serves one press. It is cleared before the handler runs, so a
                // press dispatched from inside the handler cannot pick it up again.
                m_hasPressPoint = false;
                LeftPressed(at);
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a key held down counts once. The window id is not
            // compared here: whoever calls Dispatch chooses the window that gets the key.
            if (!e.key.repeat)
                KeyPressed(VirtualKey(e.key.keysym.sym), Modifiers(e.key.keysym.mod));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != Id()) break;
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                Invalidate(CRect(0, 0, Width(), Height()));
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) CloseRequested();
            break;
        // SDL_QUIT names no window, so the window it is dispatched to takes it as a request to
        // close.
        case SDL_QUIT:
            CloseRequested();
            break;
        default:
            break;
    }
}
