/*
 * Stands in for a window and its window system in memory, so that a dialog can run and be
 * inspected without a display. The back end makes a HeadlessWindow for the dialog, and
 * RunModalLoop hands it to the script in place of an event loop. The script's presses and keys go
 * into the handlers inherited from NativeWindow, while position and drag state are plain members
 * it can read back.
 */
#include "platform/window/headless.h"

HeadlessWindow::HeadlessWindow(CWnd* owner, int width, int height, CPoint topLeft)
    : NativeWindow(owner, width, height), m_position(topLeft) {}

UINT HeadlessWindow::PointerMove(CPoint screen) {
    // While the window system moves the window, the pointer belongs to it.
    if (m_dragging) return HTCAPTION;
    return PointerMoved(screen, false);
}

UINT HeadlessWindow::Press(CPoint screen) {
    // A press during a move stops here, so m_drags counts the moves begun and not the presses made
    // while one runs.
    if (m_dragging) return HTCAPTION;
    const UINT hit = LeftPressed(screen);
    if (hit == HTCAPTION) {
        m_dragging = true;
        ++m_drags;
    }
    return hit;
}

void HeadlessWindow::DragBy(int dx, int dy) {
    if (m_dragging) m_position = CPoint(m_position.x + dx, m_position.y + dy);
}

void HeadlessWindow::Release() {
    m_dragging = false;
}

void HeadlessWindow::Key(UINT vk, UINT mods) {
    KeyPressed(vk, mods);
}

int HeadlessWindow::Result() const {
    const auto* dialog = dynamic_cast<const CDialog*>(Owner());
    return dialog ? dialog->Result() : 0;
}

bool HeadlessWindow::InShape(CPoint p) const {
    if (p.x < 0 || p.y < 0 || p.x >= Width() || p.y >= Height()) return false;
    return !Region() || Region()->PtInRegion(p);
}

void HeadlessWindow::ShapedSurface(CBitmap* out, COLORREF outside) const {
    out->CreateBitmap(Width(), Height());
    const uint32_t background = CBitmap::ToPixel(outside);
    for (int y = 0; y < Height(); ++y) {
        const uint32_t* src = Surface().Row(y);
        uint32_t* dst = out->Row(y);
        for (int x = 0; x < Width(); ++x)
            dst[x] = InShape(CPoint(x, y)) ? src[x] : background;
    }
}

bool HeadlessBackend::Open(std::string* error) {
    if (m_available) return true;
    if (error) *error = "cannot open display (headless back end set without one)";
    return false;
}

std::unique_ptr<NativeWindow> HeadlessBackend::CreateNativeWindow(CWnd* owner, int width,
                                                                  int height, CPoint topLeft,
                                                                  std::string* error) {
    auto window = std::make_unique<HeadlessWindow>(owner, width, height, topLeft);
    // A surface that could not be made shows up as null here; the window is then dropped and not
    // counted.
    if (window->Surface().IsNull()) {
        if (error) *error = "cannot create a window of that size";
        return nullptr;
    }
    ++m_created;
    return window;
}

void HeadlessBackend::RunModalLoop(NativeWindow* native) {
    auto* window = static_cast<HeadlessWindow*>(native);
    // A script may itself run another dialog, which comes back through here; the outer window is
    // put back once the inner loop is over.
    HeadlessWindow* outer = m_window;
    m_window = window;
    if (m_script) {
        m_script(*window);
    } else {
        window->PumpPaint();
    }
    window->Release();
    window->CloseRequest();
    m_window = outer;
}

int HeadlessBackend::MessageBox(const char* text, const char* caption, UINT type) {
    m_boxes.push_back({text ? text : "", caption ? caption : "", type});
    return IDOK;
}
