// CDeviceDlg: the program's one window, a borderless dialog shaped like the device. It shows
// the device picture with the LCD unscaled in its glass, or the LCD alone enlarged four times,
// and turns the mouse into the device's controls:
//
//   the body           HTCAPTION: the window system drags the window; the four-way pointer
//   a joystick mark    the application's entry for the key (<wristsim/lcd_app.h>), then a
//   a side button      repaint
//   the screen area    the enlarged view: the window's shape becomes (0, 0, 408, 256)
//   the enlarged view  any press goes back to the device view and its outline
//
// The application's start draws the first screen; its tick, where it has one, runs on a
// window timer, each followed by a repaint. The hit codes, and which of them are keys with
// which entry, are device/keys.h's table.
// A program may give the window a check to run on a timer of its own (DeviceSetCheck: NAME-live
// watching its library), and start an application anew in the window as it stands
// (RestartApplication: the LCD cleared, the view kept).
// The hit map (HitTestDevice) names the part under a screen point; SetSkinRegion and
// SetZoomRegion set the window's two shapes. The view and the shape change together: zoomed
// exactly while the shape is the enlarged rectangle.
#pragma once

#include "device/keys.h"  // the hit codes and the keys among them
#include "platform/window/wnd.h"

// Where the LCD lies in the picture, and the enlarged view's rectangle in the window.
constexpr CPoint DEVICE_LCD_ORIGIN(54, 82);
constexpr CRect DEVICE_ZOOM_RECT(0, 0, 408, 256);

class CDeviceDlg : public CDialog {
public:
    explicit CDeviceDlg(CWnd* pParent = nullptr);
    ~CDeviceDlg() override;

    // The hit code of a point in screen coordinates; HIT_ZOOMED for any point while zoomed.
    int HitTestDevice(CPoint point);
    // The device outline (resource "BACKGROUND" of type "RGN", read afresh each time) becomes
    // the window's shape. Always TRUE; a missing resource leaves the shape as it is, malformed
    // data clears it.
    BOOL SetSkinRegion();
    BOOL SetZoomRegion();

    BOOL IsZoomed() const { return m_bZoomed; }
    // Clears the LCD and runs app's start, its tick (if any) on app's period (and clock) from
    // now on.
    void RestartApplication(const LcdApp& app);
    int HitCode() const { return m_nHitCode; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint() override;
    HCURSOR OnQueryDragIcon() override;
    UINT OnNcHitTest(CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnTimer(UINT_PTR nIDEvent) override;

    HCURSOR m_hArrowCursor = nullptr;
    HCURSOR m_hMoveCursor = nullptr;
    BOOL m_bZoomed = FALSE;
    int m_nHitCode;
    CBitmap m_bmpSkin;
    HICON m_hIcon;

private:
    void PaintMinimised();
    // app's tick timer, the first on the clock where it asks for that; OnTimer ticks app.
    void StartTicks(const LcdApp& app);

    const LcdApp* m_pTicking = nullptr;
};

// Runs check(window) once the window has started and every periodMs after; null: none.
void DeviceSetCheck(void (*check)(CDeviceDlg&), unsigned periodMs);
