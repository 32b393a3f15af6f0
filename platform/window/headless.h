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
// Presses go the window system's way: OnNcHitTest, then OnSetCursor; HTCAPTION starts a move
// of the window (recorded, no OnLButtonDown; DragBy moves it until Release), HTCLIENT reaches
// OnLButtonDown with client coordinates. Paints happen only in PumpPaint, the back end's
// "queue empty": one OnPaint however often the window was invalidated. As everywhere, an
// application object (a CWinApp) must exist for icons, cursors and F1 to have one to ask.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window/backend.h"

class HeadlessWindow : public NativeWindow {
public:
    HeadlessWindow(CWnd* owner, int width, int height, CPoint topLeft);

    // --- the window system's side
    CPoint Position() const override { return m_position; }
    void SetPosition(CPoint topLeft) override { m_position = topLeft; }
    void Show() override { m_visible = true; }
    void Hide() override { m_visible = false; }
    void ApplyShape() override { ++m_shapeChanges; }
    void SetIcon(HICON icon, bool big) override { (big ? m_bigIcon : m_smallIcon) = icon; }
    bool IsIconic() const override { return m_iconic; }
    bool IsVisible() const override { return m_visible; }
    void Present(const CRect&) override { ++m_presents; }

    // --- the user's side
    CPoint ToScreen(CPoint windowPoint) const {
        return CPoint(windowPoint.x + m_position.x, windowPoint.y + m_position.y);
    }
    void MoveTo(int x, int y) { m_position = CPoint(x, y); }  // as the window system would
    UINT PointerMove(CPoint screen);  // the hit code; ignored while a move runs
    UINT Press(CPoint screen);        // the hit code; HTCAPTION starts a move
    void DragBy(int dx, int dy);      // moves the window while a move runs
    void Release();                   // ends a move
    void Key(UINT vk, UINT mods = 0);
    void CloseRequest() { CloseRequested(); }
    void Expose() { Invalidate(CRect(0, 0, Width(), Height())); }
    void SetIconic(bool iconic) { m_iconic = iconic; }
    bool PumpPaint() { return PaintIfInvalid(); }  // true when OnPaint ran

    // --- what is recorded
    bool Dragging() const { return m_dragging; }
    int DragsStarted() const { return m_drags; }
    int ShapeChanges() const { return m_shapeChanges; }
    int Presents() const { return m_presents; }
    HICON BigIcon() const { return m_bigIcon; }
    HICON SmallIcon() const { return m_smallIcon; }
    bool Ended() const { return NativeWindow::Ended(); }
    int Result() const;
    // The surface as the screen shows it: pixels outside the region are `outside`.
    void ShapedSurface(CBitmap* out, COLORREF outside) const;
    // Whether the window point is part of the window's shape (inside the region, or inside
    // the rectangle when there is no region).
    bool InShape(CPoint windowPoint) const;

private:
    CPoint m_position;
    bool m_visible = false;
    bool m_iconic = false;
    bool m_dragging = false;
    int m_drags = 0;
    int m_shapeChanges = 0;
    int m_presents = 0;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
};

class HeadlessBackend : public Backend {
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
    HCURSOR Cursor() const { return m_cursor; }
    const std::vector<MessageBoxShown>& MessageBoxes() const { return m_boxes; }
    int WindowsCreated() const { return m_created; }

    bool Open(std::string* error) override;
    CRect WorkArea() override { return m_work; }
    std::unique_ptr<NativeWindow> CreateNativeWindow(CWnd* owner, int width, int height,
                                                     CPoint topLeft, std::string* error) override;
    void RunModalLoop(NativeWindow* window) override;
    void SetCursor(HCURSOR cursor) override { m_cursor = cursor; }
    int MessageBox(const char* text, const char* caption, UINT type) override;

private:
    CRect m_work{0, 0, 1024, 738};
    bool m_available = true;
    Script m_script;
    HeadlessWindow* m_window = nullptr;
    HCURSOR m_cursor = nullptr;
    std::vector<MessageBoxShown> m_boxes;
    int m_created = 0;
};
