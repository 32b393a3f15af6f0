#include "device/device_dlg.h"

#include "device/keys.h"
#include "device/session_record.h"
#include "device/the_app.h"
#include "lcd/clock.h"
#include "lcd/lcd.h"
#include "res/resource.h"

namespace {

// The block copied from the picture: wider and taller than the picture itself (202 x 269), so
// that whatever lies past it is never inside the window's visible shape.
constexpr int kSkinBlockWidth = 250;
constexpr int kSkinBlockHeight = 300;
// The window timers that run the application's tick and the program's check.
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT_PTR kCheckTimer = 2;

void (*g_check)(CDeviceDlg&) = nullptr;
unsigned g_checkMs = 0;
// A timer on the clock that falls due this close before its multiple is early, not on time:
// the window system's timers and the time of day are different clocks.
constexpr uint32_t kEarlyMs = 10;

// The wait until the next tick on the clock, from the time of day now.
UINT NextTickOnClock(unsigned periodMs) {
    return MsToNextMultiple(static_cast<uint64_t>(LcdTimeOfDayMs(LcdLocalMs())), periodMs);
}

}  // namespace

CDeviceDlg::CDeviceDlg(CWnd* pParent) : CDialog(IDD_DEVICE_DIALOG, pParent) {
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    m_nHitCode = HIT_NONE;
}

CDeviceDlg::~CDeviceDlg() {
    m_bmpSkin.DeleteObject();
}

void CDeviceDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

BOOL CDeviceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_bZoomed = FALSE;
    SetSkinRegion();
    m_bmpSkin.LoadBitmap(IDB_SKIN);
    m_hMoveCursor = AfxGetApp()->LoadStandardCursor(IDC_SIZEALL);
    m_hArrowCursor = AfxGetApp()->LoadStandardCursor(IDC_ARROW);
    LcdCreate();
    LcdClear();
    const LcdApp& app = TheLcdApp();
    if (app.start) app.start();
    StartTicks(app);
    SessionRecordWindowStarted();
    if (g_check) {
        SetTimer(kCheckTimer, g_checkMs);
        g_check(*this);
    }
    return TRUE;
}

void CDeviceDlg::RestartApplication(const LcdApp& app) {
    KillTimer(kTickTimer);
    LcdClear();
    if (app.start) app.start();
    StartTicks(app);
    Invalidate(TRUE);
}

void CDeviceDlg::StartTicks(const LcdApp& app) {
    m_pTicking = &app;
    if (app.tick) SetTimer(kTickTimer, app.tickOnClock ? NextTickOnClock(app.tickMs) : app.tickMs);
}

void DeviceSetCheck(void (*check)(CDeviceDlg&), unsigned periodMs) {
    g_check = check;
    g_checkMs = periodMs;
}

void CDeviceDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kCheckTimer && g_check) g_check(*this);
    if (nIDEvent != kTickTimer || !m_pTicking || !m_pTicking->tick) return;
    const LcdApp& app = *m_pTicking;
    if (app.tickOnClock) {
        // Each tick sets the wait for the next anew, so that the ticks keep to the clock
        // however late the last one came.
        const UINT next = NextTickOnClock(app.tickMs);
        if (next <= kEarlyMs && next < app.tickMs) {
            SetTimer(kTickTimer, next);
            return;
        }
        SetTimer(kTickTimer, next);
    }
    app.tick();
    Invalidate(TRUE);
}

void CDeviceDlg::OnPaint() {
    if (IsIconic()) {
        PaintMinimised();
        return;
    }
    CPaintDC dc(this);
    {
        CBitmapDC skin(&m_bmpSkin);
        dc.BitBlt(0, 0, kSkinBlockWidth, kSkinBlockHeight, &skin, 0, 0, SRCCOPY);
    }
    CBitmapDC lcd(&g_bmpLcd);
    // Drawn after the picture, which it overlays. Zoomed, the LCD covers the picture down to row
    // 255 and the window's shape hides the rest.
    if (m_bZoomed)
        dc.StretchBlt(DEVICE_ZOOM_RECT.left, DEVICE_ZOOM_RECT.top,
                      static_cast<int>(DEVICE_ZOOM_RECT.Width()),
                      static_cast<int>(DEVICE_ZOOM_RECT.Height()), &lcd, 0, 0, LCD_WIDTH,
                      LCD_HEIGHT, SRCCOPY);
    else
        dc.BitBlt(DEVICE_LCD_ORIGIN.x, DEVICE_LCD_ORIGIN.y, LCD_WIDTH, LCD_HEIGHT, &lcd, 0, 0,
                  SRCCOPY);
}

void CDeviceDlg::PaintMinimised() {
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0);
    int cxIcon = GetSystemMetrics(SM_CXICON);
    int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    // An odd spare pixel goes to the left: a client 37 wide with a 32-wide icon gives (37 - 32 +
    // 1) / 2 = 3.
    int x = (static_cast<int>(rect.Width()) - cxIcon + 1) / 2;
    int y = (static_cast<int>(rect.Height()) - cyIcon + 1) / 2;
    DrawIcon(&dc, x, y, m_hIcon);
}

HCURSOR CDeviceDlg::OnQueryDragIcon() {
    return reinterpret_cast<HCURSOR>(m_hIcon);
}

UINT CDeviceDlg::OnNcHitTest(CPoint point) {
    m_nHitCode = HitTestDevice(point);
    return m_nHitCode == HIT_NONE ? HTCAPTION : HTCLIENT;
}

BOOL CDeviceDlg::OnSetCursor(CWnd*, UINT, UINT) {
    SetCursor(m_nHitCode == HIT_NONE ? m_hMoveCursor : m_hArrowCursor);
    // TRUE ends the cursor processing, so the default handling does not replace the cursor just
    // set.
    return TRUE;
}

void CDeviceDlg::OnMouseMove(UINT, CPoint) {
    Default();
}

void CDeviceDlg::OnLButtonDown(UINT, CPoint point) {
    const DeviceKey* key = DeviceKeyByHitCode(m_nHitCode);
    if (key)
        SessionRecordKey(key->name);
    else if (m_nHitCode == HIT_SCREEN || m_nHitCode == HIT_ZOOMED)
        SessionRecordClick(point);
    switch (m_nHitCode) {
        case HIT_SCREEN:
            m_bZoomed = TRUE;
            SetZoomRegion();
            break;
        case HIT_ZOOMED:
            m_bZoomed = FALSE;
            SetSkinRegion();
            m_nHitCode = HIT_NONE;
            break;
        default:
            // A key runs the application's entry for it; the body (a drag) does nothing here.
            if (key) DevicePressKey(*key);
            break;
    }
    Default();
    Invalidate(TRUE);
}
