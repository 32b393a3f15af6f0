// What the SDL back end's files share. Not for use outside the back end.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/window/backend.h"

class SdlWindow : public NativeWindow {
public:
    // Takes over the SDL window, whose framebuffer has already been made.
    SdlWindow(CWnd* owner, int width, int height, SDL_Window* window);
    ~SdlWindow() override;

    CPoint Position() const override;
    void SetPosition(CPoint topLeft) override;
    void Show() override;
    void Hide() override;
    void ApplyShape() override;
    void SetIcon(HICON icon, bool big) override;
    bool IsIconic() const override;
    bool IsVisible() const override;
    void Present(const CRect& r) override;

    SDL_Window* Sdl() const { return m_window; }
    Uint32 Id() const { return SDL_GetWindowID(m_window); }
    // The whole surface again, as it was last painted (after an expose, for instance).
    void PresentAll() { Present(CRect(0, 0, Width(), Height())); }
    // Turns one SDL event for this window into the handlers' calls.
    void Dispatch(const SDL_Event& event);
    // The hit test SDL asks for a press, at the press's own place on the screen.
    UINT HitTestPress(CPoint screen);

private:
    SDL_Window* m_window;
    // Where the latest press was hit-tested. SDL's button event carries the pointer position
    // it last tracked, which is stale when the pointer came back into a shape that changed
    // under it; the hit test has the press's real place.
    CPoint m_pressPoint;
    bool m_hasPressPoint = false;
};

// Copies the rectangle r of the 0x00RRGGBB image into the window's surface and shows it.
void PresentPixels(SDL_Window* window, const CBitmap& image, const CRect& r);

// The X shape of the window: the region's rectangles for drawing and for input, or the whole
// rectangle for nullptr. False where the window is not an X11 one or the server has no shape
// extension; the window then stays as it is.
bool ApplyX11Shape(SDL_Window* window, const CRgn* region);
unsigned long X11WindowOf(SDL_Window* window);
// From here on X errors about windows that no longer exist are ignored; others go to the
// handler that was in place.
void IgnoreX11ErrorsOnGoneWindows();

// The layer's own message box, in a window of this back end; returns when it is closed.
// Events for other windows meanwhile only get them repainted.
int RunFallbackMessageBox(const char* text, const char* caption, UINT type, SDL_Window* parent,
                          const std::vector<SdlWindow*>& others);
