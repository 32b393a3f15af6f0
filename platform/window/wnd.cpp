/*
 * Gives windows their default message handling and connects them to the host that owns the native
 * window, surface and invalid area. A window has a host only while one is attached; without it,
 * geometry comes back empty and timers and shapes are refused, while icons and modal state are
 * still kept. Cursor shapes go through the shared AfxState, and painting is bracketed by the
 * lifetime of a CPaintDC, which takes the invalid area from the host and hands the result back for
 * presenting.
 */
#include "platform/window/wnd.h"

#include "platform/window/afx_state.h"
#include "platform/window/backend.h"
#include "platform/window/icon.h"
#include "platform/window/window_host.h"

namespace {

// A cursor handle is the address of one of these constants, so they need static lifetime.
constexpr StandardCursor kArrow = StandardCursor::Arrow;
constexpr StandardCursor kSizeAll = StandardCursor::SizeAll;
// The neutral background of a minimised window's icon.
constexpr COLORREF kIconBackground = RGB(0, 128, 128);

// The window a cursor shape is for: the one under the pointer, else the active one.
native::Window* CursorWindow() {
    AfxState& state = AfxGetState();
    // A window under the pointer wins even when its native window is gone: there is no fallback to
    // the active one then.
    if (state.pointerWindow) return state.pointerWindow->Window();
    return state.activeWindow ? state.activeWindow->Native() : nullptr;
}

}  // namespace

const char* const IDC_ARROW = "IDC_ARROW";
const char* const IDC_SIZEALL = "IDC_SIZEALL";

HCURSOR StandardCursorHandle(StandardCursor which) {
    return which == StandardCursor::Arrow ? &kArrow : &kSizeAll;
}

native::Cursor NativeCursor(HCURSOR cursor) {
    return cursor && *cursor == StandardCursor::SizeAll ? native::Cursor::SizeAll
                                                        : native::Cursor::Arrow;
}

HCURSOR SetCursor(HCURSOR hCursor) {
    AfxState& state = AfxGetState();
    HCURSOR previous = state.cursor;
    // Remembered even when no window can show it; a null handle is recorded too but leaves the
    // visible shape alone.
    state.cursor = hCursor;
    if (native::Window* window = CursorWindow(); window && hCursor)
        window->SetCursor(NativeCursor(hCursor));
    return previous;
}

HCURSOR CWinApp::LoadStandardCursor(const char* name) const {
    // Compares addresses, not text: a caller's own string "IDC_ARROW" may yield nullptr.
    if (name == IDC_ARROW) return StandardCursorHandle(StandardCursor::Arrow);
    if (name == IDC_SIZEALL) return StandardCursorHandle(StandardCursor::SizeAll);
    return nullptr;
}

CWnd::~CWnd() = default;

native::Window* CWnd::Native() const {
    return m_pHost ? m_pHost->Window() : nullptr;
}

void CWnd::AttachHost(WindowHost* host) {
    m_pHost = host;
}

void CWnd::BeginModalState() {
    m_bContinueModal = true;
    m_nModalResult = 0;
}

void CWnd::EndModalLoop(int nResult) {
    // Only sets state: the host's Ended() reads it, so later input, timers and paints no longer
    // reach the handlers.
    m_bContinueModal = false;
    m_nModalResult = nResult;
}

void CWnd::GetWindowRect(CRect* rect) const {
    *rect = m_pHost ? m_pHost->WindowRect() : CRect();
}

void CWnd::GetClientRect(CRect* rect) const {
    *rect = m_pHost ? CRect(0, 0, m_pHost->Width(), m_pHost->Height()) : CRect();
}

int CWnd::SetWindowRgn(CRgn* pRgn, BOOL bRedraw) {
    // Without a host the region stays with the caller; past this line pRgn has been emptied.
    if (!m_pHost) return 0;
    m_pHost->TakeRegion(pRgn);
    if (bRedraw) Invalidate(TRUE);
    return 1;
}

void CWnd::Invalidate(BOOL) {
    // No erase: every paint here covers what it shows.
    if (m_pHost) m_pHost->InvalidateAll();
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer) {
    native::Window* window = Native();
    // Id 0 is refused because 0 reports failure. Larger ids would be cut by the cast: 0x100000001
    // would become timer 1.
    if (!window || lpfnTimer || nIDEvent == 0 || nIDEvent > UINT32_MAX) return 0;
    window->SetTimer(static_cast<unsigned>(nIDEvent), nElapse);
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    native::Window* window = Native();
    if (!window || nIDEvent > UINT32_MAX) return FALSE;
    window->KillTimer(static_cast<unsigned>(nIDEvent));
    return TRUE;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    HICON& slot = bBigIcon ? m_hBigIcon : m_hSmallIcon;
    HICON previous = slot;
    slot = hIcon;
    if (native::Window* window = Native()) {
        native::Icon icon;
        if (hIcon) icon = {hIcon->pixels.data(), hIcon->width, hIcon->height};
        window->SetIcon(icon, bBigIcon != FALSE);
    }
    return previous;
}

BOOL CWnd::IsIconic() const {
    native::Window* window = Native();
    return window && window->IsIconic();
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

BOOL CWnd::OnCommand(UINT nID) {
    if (OnCmdMsg(nID)) return TRUE;
    // A window of the layer has no owner to route on to: the application is next.
    CWinApp* app = AfxGetState().app;
    return app && app->OnCmdMsg(nID);
}

BOOL CWnd::PreTranslateKey(UINT, UINT) {
    return FALSE;
}

// Even with nothing drawn, the context's constructor validates the window and its destructor
// presents.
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

CPaintDC::CPaintDC(CWnd* pWnd) : m_target(pWnd ? pWnd->Host() : nullptr) {
    // BeginPaint clears the invalid area before any drawing, so an Invalidate made during the
    // paint survives for the next one.
    if (m_target) AttachSurface(&m_target->SurfaceBitmap(), m_target->BeginPaint());
}

CPaintDC::~CPaintDC() {
    if (!m_target) return;
    // Both boxes are taken while the surface is still attached; EndPaint needs them to choose what
    // to present.
    const CRect painted = GetClipBox(), changed = ChangedBox();
    DetachSurface();
    m_target->EndPaint(painted, changed);
}
