#include "platform/window/wnd.h"

#include "platform/window/backend.h"
#include "platform/window/icon.h"

namespace {

Backend* g_backend = nullptr;
HCURSOR g_cursor = nullptr;
constexpr StandardCursor kArrow = StandardCursor::Arrow;
constexpr StandardCursor kSizeAll = StandardCursor::SizeAll;
// The neutral background of a minimised window's icon.
constexpr COLORREF kIconBackground = RGB(0, 128, 128);

}  // namespace

const char* const IDC_ARROW = "IDC_ARROW";
const char* const IDC_SIZEALL = "IDC_SIZEALL";

void AfxSetBackend(Backend* backend) {
    g_backend = backend;
}
Backend* AfxGetBackend() {
    return g_backend;
}

HCURSOR StandardCursorHandle(StandardCursor which) {
    return which == StandardCursor::Arrow ? &kArrow : &kSizeAll;
}

HCURSOR SetCursor(HCURSOR hCursor) {
    HCURSOR previous = g_cursor;
    g_cursor = hCursor;
    if (g_backend && hCursor) g_backend->SetCursor(hCursor);
    return previous;
}

HCURSOR CWinApp::LoadStandardCursor(const char* name) const {
    if (name == IDC_ARROW) return StandardCursorHandle(StandardCursor::Arrow);
    if (name == IDC_SIZEALL) return StandardCursorHandle(StandardCursor::SizeAll);
    return nullptr;
}

CWnd::~CWnd() = default;

void CWnd::GetWindowRect(CRect* rect) const {
    *rect = m_native ? m_native->WindowRect() : CRect();
}

void CWnd::GetClientRect(CRect* rect) const {
    *rect = m_native ? CRect(0, 0, m_native->Width(), m_native->Height()) : CRect();
}

int CWnd::SetWindowRgn(CRgn* pRgn, BOOL bRedraw) {
    if (!m_native) return 0;
    m_native->TakeRegion(pRgn);
    if (bRedraw) Invalidate(TRUE);
    return 1;
}

void CWnd::Invalidate(BOOL) {
    // No erase: every paint here covers what it shows.
    if (m_native) m_native->Invalidate(CRect(0, 0, m_native->Width(), m_native->Height()));
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    HICON& slot = bBigIcon ? m_hBigIcon : m_hSmallIcon;
    HICON previous = slot;
    slot = hIcon;
    if (m_native) m_native->SetIcon(hIcon, bBigIcon != FALSE);
    return previous;
}

BOOL CWnd::IsIconic() const {
    return m_native && m_native->IsIconic();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_QUERYDRAGICON) return reinterpret_cast<LRESULT>(OnQueryDragIcon());
    if (message == WM_ICONERASEBKGND && wParam) {
        CRect client;
        GetClientRect(&client);
        CBrush brush(kIconBackground);
        reinterpret_cast<CDC*>(wParam)->FillRect(&client, &brush);
        return 1;
    }
    return 0;
}

void CWnd::OnPaint() {
    CPaintDC dc(this);
}
UINT CWnd::OnNcHitTest(CPoint) {
    return HTCLIENT;
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(StandardCursorHandle(StandardCursor::Arrow));
    return TRUE;
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
HCURSOR CWnd::OnQueryDragIcon() {
    return nullptr;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_target(pWnd ? pWnd->Native() : nullptr) {
    if (m_target) AttachSurface(&m_target->Surface(), m_target->BeginPaint());
}

CPaintDC::~CPaintDC() {
    if (!m_target) return;
    const CRect painted = GetClipBox();
    DetachSurface();
    m_target->EndPaint(painted);
}
