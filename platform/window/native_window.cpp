/*
 * Keeps a window's surface, shape and invalid area, and turns events into calls of the owner's
 * handlers. Pointer events are hit-tested first, and the mouse handlers run only for client hits;
 * keys and close requests act only on a dialog. Once a dialog has ended, none of these events
 * reaches it. Invalidate gathers the area to repaint, PaintIfInvalid calls OnPaint, and BeginPaint
 * hands the area over and clears it.
 */
#include <algorithm>

#include "platform/window/backend.h"

NativeWindow::NativeWindow(CWnd* owner, int width, int height) : m_owner(owner) {
    m_surface.CreateBitmap(width, height);
}

NativeWindow::~NativeWindow() = default;

CRect NativeWindow::WindowRect() const {
    const CPoint p = Position();
    return CRect(p.x, p.y, p.x + Width(), p.y + Height());
}

// Copies the rectangles and deletes the caller's region, which must not be used as a shape
// afterwards. A null pointer or null region removes the current shape.
void NativeWindow::TakeRegion(CRgn* rgn) {
    m_region.DeleteObject();
    if (rgn && !rgn->IsNull()) {
        m_region.CreateFromRects(rgn->Rects());
        rgn->DeleteObject();  // the window owns it now
    }
    ApplyShape();
}

void NativeWindow::Invalidate(const CRect& r) {
    CRect clipped;
    if (!clipped.IntersectRect(r, CRect(0, 0, Width(), Height()))) return;
    if (m_invalid.IsRectEmpty()) {
        m_invalid = clipped;
        return;
    }
    // One bounding rectangle is kept, not a list: (0, 0, 10, 10) and (50, 50, 60, 60) become (0,
    // 0, 60, 60), so the pixels between are repainted too.
    m_invalid =
        CRect(std::min(m_invalid.left, clipped.left), std::min(m_invalid.top, clipped.top),
              std::max(m_invalid.right, clipped.right), std::max(m_invalid.bottom, clipped.bottom));
}

CRect NativeWindow::BeginPaint() {
    const CRect r = m_invalid;
    // Cleared before any drawing, so that an Invalidate made during the paint starts a new area
    // instead of being lost.
    m_invalid = CRect();
    ++m_paintsBegun;
    return r;
}

bool NativeWindow::Ended() const {
    const auto* dialog = dynamic_cast<const CDialog*>(m_owner);
    // An owner that is not a CDialog never counts as ended here.
    return dialog && dialog->IsEnded();
}

UINT NativeWindow::HitTest(CPoint screen) {
    if (Ended()) return 0;
    return m_owner->OnNcHitTest(screen);
}

UINT NativeWindow::PointerMoved(CPoint screen, bool leftHeld) {
    if (Ended()) return 0;
    const UINT hit = m_owner->OnNcHitTest(screen);
    m_owner->OnSetCursor(m_owner, hit, WM_MOUSEMOVE);
    // Handlers take client coordinates: with the corner at (100, 80), the screen point (130, 95)
    // becomes (30, 15).
    const CPoint origin = Position();
    if (hit == HTCLIENT)
        m_owner->OnMouseMove(leftHeld ? MK_LBUTTON : 0,
                             CPoint(screen.x - origin.x, screen.y - origin.y));
    return hit;
}

UINT NativeWindow::LeftPressed(CPoint screen) {
    if (Ended()) return 0;
    const UINT hit = m_owner->OnNcHitTest(screen);
    m_owner->OnSetCursor(m_owner, hit, WM_LBUTTONDOWN);
    const CPoint origin = Position();
    if (hit == HTCLIENT)
        m_owner->OnLButtonDown(MK_LBUTTON, CPoint(screen.x - origin.x, screen.y - origin.y));
    return hit;
}

void NativeWindow::KeyPressed(UINT vk, UINT mods) {
    auto* dialog = dynamic_cast<CDialog*>(m_owner);
    if (!dialog || dialog->IsEnded()) return;
    // Alt disables Return and Escape while other modifiers do not; F1 needs no modifier at all.
    const bool alt = mods & KMOD_ALT_HELD;
    if (vk == VK_RETURN && !alt) {
        dialog->OnOK();
    } else if (vk == VK_ESCAPE && !alt) {
        dialog->OnCancel();
    } else if (vk == VK_F1 && mods == 0) {
        // The dialog has no handler of its own for ID_HELP: it goes to the application.
        if (CWinApp* app = AfxGetApp()) app->OnHelp();
    }
}

void NativeWindow::CloseRequested() {
    auto* dialog = dynamic_cast<CDialog*>(m_owner);
    // Closing a dialog is the same as cancelling it.
    if (dialog && !dialog->IsEnded()) dialog->OnCancel();
}

bool NativeWindow::PaintIfInvalid() {
    if (!IsInvalid() || Ended()) return false;
    const unsigned begun = m_paintsBegun;
    m_owner->OnPaint();
    // A handler that did not paint has had its turn all the same, or it would be asked again
    // and again; one that painted and invalidated anew keeps the new invalidation.
    if (m_paintsBegun == begun) m_invalid = CRect();
    return true;
}
