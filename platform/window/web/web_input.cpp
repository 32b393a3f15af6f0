// The web window's input: presses, drags and keys from the page's queue (web_window.h).
#include "platform/window/web/web_window.h"

void WebWindow::Press(const web::Event& e) {
    // Presses and keys are dropped while a box of the layer is up over the window.
    if (!m_host->Enabled()) return;
    const int s = m_stage->PageScale();
    const native::Point corner = Corner();
    const int x = web::FloorDiv(e.x, 256), y = web::FloorDiv(e.y, 256);
    bool drag = false;
    if (m_box && y < corner.y) {  // the caption the box draws itself
        if (x >= corner.x + (m_width - kCaptionHeight) * s) {
            m_host->CloseRequested();  // its close button
            return;
        }
        drag = true;
    } else {
        drag = m_host->LeftPressed(ToCore(e), e.time) == native::kHitCaption;
    }
    if (!drag) return;
    m_dragging = true;
    m_dragFromX = e.x;
    m_dragFromY = e.y;
    m_dragStart = Corner();
}

void WebWindow::Drag(const web::Event& e) {
    // By what the pointer moved, rounded once: not by the difference of two rounded points.
    const native::Point to{m_dragStart.x + web::RoundSubpixels(e.x - m_dragFromX),
                           m_dragStart.y + web::RoundSubpixels(e.y - m_dragFromY)};
    // A box is held by its caption, the device by its body: enough of either stays in view to
    // be taken hold of again.
    const native::Rect held = m_box ? native::Rect{0, -kCaptionHeight, m_width, 0} : Box();
    m_corner = web::KeepGrabbable(to, held, m_stage->PageScale(), m_stage->View());
    m_loose = true;
    m_looseBox = Box();
    Place();
}

void WebWindow::Dispatch(const web::Event& e) {
    switch (e.type) {
        case web::EventType::Move:
            // While the window is dragged the pointer belongs to the drag, as to a window
            // manager's move; a move without the button ends it.
            if (m_dragging && e.held) {
                Drag(e);
                return;
            }
            m_dragging = false;
            m_host->PointerMoved(ToCore(e), e.held);
            return;
        case web::EventType::Press:
            Press(e);
            return;
        case web::EventType::Release:
            m_dragging = false;
            return;
        case web::EventType::Key:
            if (m_host->Enabled()) m_host->KeyPressed(static_cast<native::Key>(e.key), e.modifiers);
            return;
        case web::EventType::Resize:
        case web::EventType::None:
            return;
    }
}
