// The window layer: CWnd, CDialog, CPaintDC and CWinApp, with the roles and names the device
// window and the application are written against. A window is backed by one native window of
// a back end (SDL2 for the screen, headless for tests and tools); the back end turns its
// events into the handlers' calls:
//
//   window created, hidden        OnInitDialog, then centring on the work area, then shown
//   pointer moved                 OnNcHitTest (screen point), OnSetCursor, and OnMouseMove when
//                                 the answer is HTCLIENT
//   left press                    OnNcHitTest; HTCAPTION: the window system moves the window
//                                 while the button is held; HTCLIENT: OnLButtonDown
//   invalidated, queue empty      one OnPaint into the window surface, then presented
//   Enter / Escape / close        EndDialog(IDOK) / EndDialog(IDCANCEL) / EndDialog(IDCANCEL)
//   F1 without Shift, Ctrl, Alt   the application's OnHelp
//
// Window, client and surface coordinates coincide: the windows have no frame.
#pragma once

#include <cstdint>

#include "platform/gdi/dc.h"
#include "platform/gdi/rgn.h"

using LRESULT = intptr_t;
using INT_PTR = intptr_t;

constexpr UINT HTCLIENT = 1;
constexpr UINT HTCAPTION = 2;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT MK_LBUTTON = 0x0001;

struct IconImage;                  // a decoded icon: colour image and mask
using HICON = const IconImage*;    // shared, owned by the layer, never destroyed
enum class StandardCursor { Arrow, SizeAll };
using HCURSOR = const StandardCursor*;  // shared, owned by the layer, never destroyed

// Standard cursor names for CWinApp::LoadStandardCursor.
extern const char* const IDC_ARROW;
extern const char* const IDC_SIZEALL;

class NativeWindow;  // a back end's window; see platform/window/backend.h

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    void GetWindowRect(CRect* rect) const;  // screen coordinates
    void GetClientRect(CRect* rect) const;  // (0, 0, width, height)
    // The region becomes the window's shape, in window coordinates; the window takes it over
    // and leaves pRgn without a region. nullptr clears the shape (the whole rectangle shows).
    int SetWindowRgn(CRgn* pRgn, BOOL bRedraw);
    void Invalidate(BOOL bErase = TRUE);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    BOOL IsIconic() const;
    // The default processing of the message being handled; nothing visible here.
    LRESULT Default() { return 0; }

    // The message handlers; the layer calls them, in the roles above.
    virtual void OnPaint();
    virtual UINT OnNcHitTest(CPoint point);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual HCURSOR OnQueryDragIcon();

    NativeWindow* Native() const { return m_native; }

protected:
    friend class NativeWindow;
    NativeWindow* m_native = nullptr;
};

HCURSOR SetCursor(HCURSOR hCursor);

class CDataExchange;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
    // Creates the window from the template, hidden; OnInitDialog; centres it on the work area;
    // shows and activates it; runs the modal loop until EndDialog; hides and destroys it.
    // Returns the dialog's result, or -1 when the template or the window cannot be had.
    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    virtual void DoDataExchange(CDataExchange*) {}
    void EndDialog(int nResult);
    UINT HelpId() const { return m_nIDHelp; }

protected:
    UINT m_nIDTemplate;
    UINT m_nIDHelp;
    CWnd* m_pParent;
};

// The paint context of a window: draws into the window surface, clipped to the part being
// painted; the surface is presented when the context ends.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

private:
    CWnd* m_pWnd;
};

class CWinApp {
public:
    // No name: the application is named after the executable's file name without extension.
    explicit CWinApp(const char* pszAppName = nullptr);
    virtual ~CWinApp();
    virtual BOOL InitApplication() { return TRUE; }
    virtual BOOL InitInstance() { return FALSE; }
    virtual int ExitInstance() { return 0; }

    HICON LoadIcon(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(const char* name) const;
    // Asks the platform's help opener for the help file at the context of the active window;
    // on failure shows "Failed to launch help." and goes on.
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    const char* m_pszAppName = nullptr;
    const char* m_pszHelpFilePath = nullptr;
};

CWinApp* AfxGetApp();
// The framework's main routine: initialises, InitApplication, InitInstance, ExitInstance.
int AfxWinMain(int argc, char** argv);
