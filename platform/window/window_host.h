// The core's side of one window: its native window, its surface (the pixels the window
// shows), its shape, its invalid area, and the routing of the back end's events to the
// window's handlers. The one table of that routing: a back end turns each native event, in
// the order they come, into one call of the window's host (native::Host).
//
//   native event        back end calls               what the window gets
//   pointer moved       PointerMoved(screen, held)   OnNcHitTest(screen), OnSetCursor, and
//                                                    OnMouseMove (client point) on HTCLIENT
//   left press          LeftPressed(screen, time)    OnNcHitTest at the press's own point, with
//                                                    the view earlier presses left, OnSetCursor,
//                                                    and OnLButtonDown (client point) on HTCLIENT
//                                                    unless it is the second of a double click;
//                                                    on HTCAPTION (native::kHitCaption) the back
//                                                    end has the window system move the window
//                                                    (or, with no window manager to, moves it
//                                                    itself), double click or not, only while
//                                                    the button is still held
//   (systems that hit-test themselves, Win32:)
//     WM_NCHITTEST      HitTest(screen)              OnNcHitTest only
//     WM_SETCURSOR      CursorRequest()              OnSetCursor with the latest answer
//     WM_LBUTTONDOWN,   ClientPress(client, double)  OnLButtonDown unless it is a double click
//     WM_LBUTTONDBLCLK
//   key pressed         KeyPressed(key, modifiers)   PreTranslateKey (CDialog's: Enter, Escape,
//                       (no repeats)                 F1)
//   close request       CloseRequested()             OnClose (CDialog's: OnCancel)
//   exposed             Exposed(rect)                the rectangle becomes invalid
//   a timer falls due   TimerFired(id)               OnTimer(id), also while disabled (a
//   (queue empty)                                    modal box is up): timers go on under it
//   minimised, restored (the back end's IsIconic()   the whole window becomes invalid at the
//                       answer changes)              next PaintIfInvalid
//   destroyed by        Destroyed()                  the dialog's modal loop ends (-1), every
//   another program                                  other loop with it; AfxWinMain returns
//                                                    native::kExitWindowDestroyed
//   queue empty         PaintIfInvalid(), for every  one OnPaint when anything is invalid, however
//                       window                       often it was invalidated; the paint context
//                                                    is clipped to the invalid part within the
//                                                    region's bounding box (the window's region
//                                                    clips all drawing on the window) and presents
//                                                    what it changed and, of what it painted, what
//                                                    the screen has not shown as it is (exposed,
//                                                    uncovered by a new shape, never presented)
//
// Double clicks, as the platform finds them for a window class that takes them: a press is the
// second of a double click when it comes less than native::kDoubleClickMs after the first,
// inside the native::kDoubleClickWidth x kDoubleClickHeight rectangle centred on the first
// press (left and top edges inside, right and bottom outside: x - 2 to x + 1 for 4 pixels),
// and both got the same kind of answer (HTCLIENT, or not). The double-click message has no
// handler here, so the second press does nothing in the client area; a third press starts a
// new pair. Presses dropped while the window is disabled count for nothing.
//
// Once the window's modal loop is over, nothing reaches the handlers; while the window is
// disabled (a modal box of the layer is up over it) only exposes and paints do.
//
// The surface is the native window's own pixels where the back end lends them
// (native::Window::LendSurface), so that the frame is kept once; it follows them when the back
// end remakes them, with the whole window to be painted anew. Else the host keeps its own.
//
// Created and destroyed by the modal runs (CDialog::DoModal, the layer's message box); the
// window is the host's for the length of the run.
#pragma once

#include <memory>
#include <string>

#include "platform/window/native.h"
#include "platform/window/wnd.h"

class WindowHost final : public native::Host {
public:
    explicit WindowHost(CWnd* owner);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Makes the hidden native window and a surface of its client size; false with a one-line
    // reason.
    bool Create(native::Backend* backend, const native::WindowSpec& spec, std::string* error);
    // Destroys the native window; the host keeps its state, but for a lent surface, which goes
    // with the window.
    void Destroy();

    native::Window* Window() const { return m_window.get(); }
    CWnd* Owner() const { return m_owner; }
    int Width() const { return m_surface.Width(); }
    int Height() const { return m_surface.Height(); }
    // In the core's pixels: the corner is the screen's divided by the back end's scale.
    CRect WindowRect() const;
    int Scale() const { return m_scale; }
    CBitmap& SurfaceBitmap() { return m_surface; }
    const CRgn* Region() const { return m_region.IsNull() ? nullptr : &m_region; }
    // The region becomes the shape (nullptr or an empty CRgn object: the whole rectangle);
    // rgn is left without a region.
    void TakeRegion(CRgn* rgn);
    void Invalidate(const CRect& r);
    void InvalidateAll() { Invalidate(CRect(0, 0, Width(), Height())); }
    bool IsInvalid() const { return !m_invalid.IsRectEmpty(); }
    // The part to paint: the invalid part within the bounding box of the region (the whole
    // invalid part without one, or while minimised); the window counts as valid from here on.
    CRect BeginPaint();
    // Presents what the paint changed (changed) and what of the part painted (painted) the
    // screen has not shown since (exposed, uncovered by a new shape, or new pixels).
    void EndPaint(const CRect& painted, const CRect& changed);
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // native::Host
    int PointerMoved(native::Point screen, bool leftHeld) override;
    int LeftPressed(native::Point screen, uint32_t time) override;
    int HitTest(native::Point screen) override;
    void CursorRequest() override;
    void ClientPress(native::Point client, bool doubleClick) override;
    void KeyPressed(native::Key key, unsigned modifiers) override;
    void CloseRequested() override;
    void Exposed(native::Rect r) override;
    bool PaintIfInvalid() override;
    void TimerFired(unsigned id) override;
    void Destroyed() override;
    bool Enabled() const override { return m_enabled; }
    bool Ended() const override;
    native::Image Surface() const override;

private:
    // Whether input may reach the handlers.
    bool TakesInput() const { return m_enabled && !Ended(); }
    // A screen point in the core's pixels: the window's corner (WindowRect) plus the window's
    // pixel under it, however the corner lies against the scale's grid.
    native::Point ToDevice(native::Point screen) const;
    // The window's pixel under a point ToDevice has given.
    CPoint ToClient(native::Point device) const;
    // A surface of the window's client size: the window's lent pixels, or one of its own.
    bool MakeSurface(int width, int height);
    // Follows the lent pixels to where the back end has put them.
    void FollowLentSurface();
    // What was painted minimised is not what shows restored, nor the other way round: a
    // change of state since the last paint makes the whole window to be painted and shown.
    void FollowIconicState();
    // OnNcHitTest, OnSetCursor; the answer.
    UINT HitTestAndCursor(native::Point screen, UINT message);
    // Whether this press, with its answer, is the second of a double click; it becomes the
    // first of a new pair when it is not.
    bool IsSecondClick(native::Point screen, uint32_t time, UINT hit);

    CWnd* m_owner;
    std::unique_ptr<native::Window> m_window;
    CBitmap m_surface;
    bool m_lent = false;  // m_surface is over the window's pixels
    CRgn m_region;
    CRect m_shapeBox;  // the region's bounding box within the window, when there is a region
    CRect m_invalid;
    // The bounding box of the surface's pixels that the screen may not show as they are.
    CRect m_unpresented;
    unsigned m_paintsBegun = 0;
    UINT m_lastHit = HTNOWHERE;
    // The first press of a pair that a second may complete.
    bool m_firstPending = false;
    native::Point m_firstPoint;
    uint32_t m_firstTime = 0;
    bool m_firstInClient = false;
    bool m_enabled = true;
    bool m_iconic = false;  // the window's state at the last paint
    int m_scale = 1;        // the back end's (native::Backend::Scale)
};
