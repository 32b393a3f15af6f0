// The headless back end: the same dialogs with an off-screen surface, for tests and tools.
// Nothing is shown; the window's place, shape, icons and the pointer shape are recorded, and
// the caller plays the user and the window system through a HeadlessWindow.
//
// DoModal runs as everywhere (template, hidden window, OnInitDialog, centring on the work
// area, shown), and its modal loop is the script given to the back end: a function called
// once with the shown window. The script drives it (presses, keys, paints) and reads it back
// (surface, region). When the script returns with the dialog still running, the dialog gets
// a close request, as if the user had closed it (OnCancel: IDCANCEL). Without a script the
// loop paints once and closes.
//
//   HeadlessBackend backend;                        // work area (0,0)-(1024,738)
//   AfxSetBackend(&backend);
//   backend.SetModalScript([&](HeadlessWindow& w) {
//       w.Press(w.ToScreen(CPoint(103, 173)));      // a press at window coordinates
//       w.PumpPaint();                              // the paint that follows
//       CBitmap shot;
//       w.ShapedSurface(&shot, RGB(0, 0, 0));       // what the screen shows of the window
//   });
//   dlg.DoModal();
//
// Presses go the window system's way, through the window's native::Host (its routing:
// platform/window/window_host.h): HTCAPTION starts a move of the window (recorded, no
// OnLButtonDown; DragBy moves it until Release), HTCLIENT reaches OnLButtonDown with client
// coordinates. Each press is a second after the one before, so that no two make a double click,
// unless the script gives the gap itself (Press(point, gap)). Paints happen only in PumpPaint, the
// back end's "queue empty": one OnPaint however often the window was invalidated. Message boxes are
// recorded and answered OK at once. As everywhere, an application object (a CWinApp) must exist for
// icons, cursors and F1 to have one to ask.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/backend.h"
#include "platform/window/timer_queue.h"

class HeadlessBackend;

class HeadlessWindow {
public:
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    // --- the window system's side
    CPoint Position() const { return m_position; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsIconic() const { return m_iconic; }
    bool IsVisible() const { return m_visible; }

    // --- the user's side
    CPoint ToScreen(CPoint windowPoint) const {
        return CPoint(windowPoint.x + m_position.x, windowPoint.y + m_position.y);
    }
    void MoveTo(int x, int y) { m_position = CPoint(x, y); }  // as the window system would
    UINT PointerMove(CPoint screen);  // the hit code; ignored while a move runs
    // The hit code; HTCAPTION starts a move. The press comes msAfterPrevious after the press
    // before it, on the clock the window system gives presses.
    UINT Press(CPoint screen, uint32_t msAfterPrevious = 1000);
    void DragBy(int dx, int dy);  // moves the window while a move runs
    void Release();               // ends a move
    void Key(UINT vk, UINT mods = 0);
    void CloseRequest();
    void Expose() { Invalidate(CRect(0, 0, m_width, m_height)); }
    void Invalidate(const CRect& r);  // an expose of part of the window
    void SetIconic(bool iconic) { m_iconic = iconic; }
    bool PumpPaint();  // true when OnPaint ran
    // Advances the back end's virtual clock by ms: every window timer due meanwhile fires at
    // its own time, in order, each followed by the paint that follows it on a screen.
    void Wait(uint32_t ms);

    // --- what is recorded
    bool Dragging() const { return m_dragging; }
    int DragsStarted() const { return m_drags; }
    int ShapeChanges() const { return m_shapeChanges; }
    int Presents() const { return m_presents; }
    // The pixels of the icons the window was given (an HICON's), nullptr for none.
    const uint32_t* BigIcon() const { return m_bigIcon; }
    const uint32_t* SmallIcon() const { return m_smallIcon; }
    bool Ended() const;
    // The window's surface as it was last presented.
    const CBitmap& Surface() const;
    // The window's shape as the back end was given it; nullptr: the whole rectangle.
    const CRgn* Region() const { return m_shape.IsNull() ? nullptr : &m_shape; }
    // The surface as the screen shows it: pixels outside the region are `outside`.
    void ShapedSurface(CBitmap* out, COLORREF outside) const;
    // Whether the window point is part of the window's shape (inside the region, or inside
    // the rectangle when there is no region).
    bool InShape(CPoint windowPoint) const;

private:
    friend class HeadlessNativeWindow;
    HeadlessWindow(HeadlessBackend* backend, native::Host* host, const native::WindowSpec& spec);

    HeadlessBackend* m_backend;
    native::Host* m_host;
    CPoint m_position;
    int m_width, m_height;
    bool m_visible = false;
    bool m_iconic = false;
    bool m_dragging = false;
    int m_drags = 0;
    int m_shapeChanges = 0;
    int m_presents = 0;
    uint32_t m_clock = 0;
    const uint32_t* m_bigIcon = nullptr;
    const uint32_t* m_smallIcon = nullptr;
    CRgn m_shape;
    mutable CBitmap m_screen;
    mutable bool m_screenStale = true;
};

class HeadlessBackend : public native::Backend {
public:
    struct MessageBoxShown {
        std::string text, caption;
        UINT type;
    };
    using Script = std::function<void(HeadlessWindow&)>;

    void SetWorkArea(const CRect& work) { m_work = work; }
    // Without a display, DoModal fails as the screen's back end does where none can be opened.
    void SetDisplayAvailable(bool available) { m_available = available; }
    void SetModalScript(Script script) { m_script = std::move(script); }

    // The window of the running dialog (nullptr outside DoModal).
    HeadlessWindow* Window() const { return m_window; }
    // The virtual clock of the window timers, in milliseconds: it moves only in Wait.
    uint64_t Now() const { return m_now; }
    HCURSOR Cursor() const { return m_cursor; }
    const std::vector<MessageBoxShown>& MessageBoxes() const { return m_boxes; }
    int WindowsCreated() const { return m_created; }

    bool Open(std::string* error) override;
    native::Rect WorkArea() override;
    std::unique_ptr<native::Window> CreateNativeWindow(native::Host* host,
                                                       const native::WindowSpec& spec,
                                                       std::string* error) override;
    void RunModalLoop(native::Window* window) override;
    bool SystemMessageBox(const char* text, const char* caption, bool exclamation,
                          native::Window* owner) override;

private:
    friend class HeadlessNativeWindow;
    friend class HeadlessWindow;

    CRect m_work{0, 0, 1024, 738};
    bool m_available = true;
    Script m_script;
    HeadlessWindow* m_window = nullptr;
    HCURSOR m_cursor = nullptr;
    std::vector<MessageBoxShown> m_boxes;
    int m_created = 0;
    uint64_t m_now = 0;
    native::TimerQueue m_timers;
};
