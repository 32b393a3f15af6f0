// The seam between the window layer and a windowing system. A Backend opens the display and
// makes NativeWindows; a NativeWindow is one frameless top-level window with a 32-bit surface
// the size of the window. The core (CWnd, CDialog, CWinApp) speaks only to these two classes
// and never includes a windowing system's headers.
//
// A back end feeds its events in through NativeWindow's routing functions, which call the
// handlers in the roles wnd.h lists:
//
//   pointer moved       PointerMoved(screen point)      OnNcHitTest, OnSetCursor, and
//                                                       OnMouseMove on HTCLIENT
//   press hit test      HitTest(screen point)           OnNcHitTest only (a system's own
//                                                       hit-test query before it moves)
//   left press          LeftPressed(screen point)       OnNcHitTest, OnSetCursor, and
//                                                       OnLButtonDown on HTCLIENT
//   key                 KeyPressed(virtual key, mods)   OnOK / OnCancel / the app's OnHelp
//   close request       CloseRequested()                OnCancel
//   queue empty         PaintIfInvalid()                one OnPaint when invalidated
//
// Each returns the hit code where there is one, so the back end can start its move of the
// window on HTCAPTION. The routing does nothing once the dialog has ended.
#pragma once

#include <memory>
#include <string>

#include "platform/window/wnd.h"

// Virtual keys, as the platform numbers them; keypad Enter is VK_RETURN too.
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_OTHER = 0xFF;  // any key the layer has no name for
// Modifier flags held with a key.
constexpr UINT KMOD_SHIFT_HELD = 1;
constexpr UINT KMOD_CTRL_HELD = 2;
constexpr UINT KMOD_ALT_HELD = 4;

class NativeWindow {
public:
    explicit NativeWindow(CWnd* owner, int width, int height);
    virtual ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    // --- what a back end supplies
    virtual CPoint Position() const = 0;  // top-left corner on the screen
    virtual void SetPosition(CPoint topLeft) = 0;
    virtual void Show() = 0;  // shows and activates
    virtual void Hide() = 0;
    // The shape has changed to Region() (nullptr: the whole rectangle).
    virtual void ApplyShape() = 0;
    virtual void SetIcon(HICON icon, bool big) = 0;
    virtual bool IsIconic() const = 0;
    virtual bool IsVisible() const = 0;
    // The surface's rectangle r has new pixels for the screen.
    virtual void Present(const CRect& r) = 0;

    // --- state kept by the layer for every back end
    CWnd* Owner() const { return m_owner; }
    int Width() const { return m_surface.Width(); }
    int Height() const { return m_surface.Height(); }
    CRect WindowRect() const;
    CBitmap& Surface() { return m_surface; }
    const CBitmap& Surface() const { return m_surface; }
    const CRgn* Region() const { return m_region.IsNull() ? nullptr : &m_region; }
    void TakeRegion(CRgn* rgn);  // nullptr or an empty CRgn object clears
    void Invalidate(const CRect& r);
    bool IsInvalid() const { return !m_invalid.IsRectEmpty(); }
    CRect InvalidRect() const { return m_invalid; }
    // BeginPaint: the part to paint, and the window counts as valid from here on.
    CRect BeginPaint();
    void EndPaint(const CRect& painted) { Present(painted); }

    // --- the routing of events to handlers
    UINT HitTest(CPoint screen);
    UINT PointerMoved(CPoint screen, bool leftHeld);
    UINT LeftPressed(CPoint screen);
    void KeyPressed(UINT vk, UINT mods);
    void CloseRequested();
    bool PaintIfInvalid();
    bool Ended() const;

private:
    CWnd* m_owner;
    CBitmap m_surface;
    CRgn m_region;
    CRect m_invalid;
    unsigned m_paintsBegun = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Connects to the display; false with a one-line reason when there is none. Called before
    // every window is made; cheap once open.
    virtual bool Open(std::string* error) = 0;
    // The primary display's work area (the screen less task bars and panels).
    virtual CRect WorkArea() = 0;
    // A hidden, frameless top-level window of this size with a task-bar entry and no title, at
    // topLeft. nullptr with a reason when it cannot be made.
    virtual std::unique_ptr<NativeWindow> CreateNativeWindow(CWnd* owner, int width, int height,
                                                             CPoint topLeft,
                                                             std::string* error) = 0;
    // Runs the window's modal loop until its dialog has ended.
    virtual void RunModalLoop(NativeWindow* window) = 0;
    virtual void SetCursor(HCURSOR cursor) = 0;
    // A modal box over the active window; returns the button pressed (IDOK).
    virtual int MessageBox(const char* text, const char* caption, UINT type) = 0;
    // Releases the display at the end of the program.
    virtual void Close() {}
};

// The back end the layer uses; the program's entry sets it before AfxWinMain, tests set a
// HeadlessBackend. Without one, DoModal fails as if there were no display.
void AfxSetBackend(Backend* backend);
Backend* AfxGetBackend();
// The dialog whose modal loop runs (the innermost), or nullptr.
CDialog* AfxGetActiveDialog();
// The shared handle of a system cursor, as LoadStandardCursor gives it.
HCURSOR StandardCursorHandle(StandardCursor which);
