// What the SDL back end's files share. Not for use outside the back end. Plain types only
// (platform/window/native.h), so that the files that speak to X can include it beside the X
// headers.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/window/native.h"

// The system cursors, made once the display is open and shared by every window (SDL's
// pointer shape is one for the whole program).
class SdlCursors {
public:
    void Set(native::Cursor cursor);
    void Free();

private:
    SDL_Cursor* m_arrow = nullptr;
    SDL_Cursor* m_sizeAll = nullptr;
};

class SdlWindow : public native::Window {
public:
    // Takes over the SDL window, whose framebuffer has already been made.
    SdlWindow(native::Host* host, native::Role role, SDL_Window* window, SdlCursors* cursors);
    ~SdlWindow() override;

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

    native::Host* Host() const { return m_host; }
    SDL_Window* Sdl() const { return m_window; }
    Uint32 Id() const { return SDL_GetWindowID(m_window); }
    // Turns one SDL event for this window into the host's calls.
    void Dispatch(const SDL_Event& event);
    // The hit test SDL asks for a press, at the press's own place on the screen.
    int HitTestPress(native::Point screen);

private:
    native::Host* m_host;
    SDL_Window* m_window;
    SdlCursors* m_cursors;
    // The shape, kept to put it on again should SDL make a new native window when it maps.
    std::vector<native::Rect> m_shape;
    bool m_shaped = false;
    // Where the latest press was hit-tested. SDL's button event carries the pointer position
    // it last tracked, which is stale when the pointer came back into a shape that changed
    // under it; the hit test has the press's real place.
    native::Point m_pressPoint;
    bool m_hasPressPoint = false;
};

// Copies the rectangle r of the 0x00RRGGBB image into the window's surface and shows it.
void PresentPixels(SDL_Window* window, const native::Image& image, native::Rect r);

// The X shape of the window: the rectangles for drawing and for input, or the whole
// rectangle for rects == nullptr. False where the window is not an X11 one or the server has
// no shape extension; the window then stays as it is.
bool ApplyX11Shape(SDL_Window* window, const native::Rect* rects, size_t count);
unsigned long X11WindowOf(SDL_Window* window);
// From here on X errors about windows that no longer exist are ignored; others go to the
// handler that was in place.
void IgnoreX11ErrorsOnGoneWindows();
