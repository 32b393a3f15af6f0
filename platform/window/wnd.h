// The window layer: CWnd, CDialog, CPaintDC and CWinApp, with the roles and names the device
// window and the application are written against. Every shown window is a native window of a
// back end (platform/window/native.h) and a host of the core (platform/window/window_host.h)
// that keeps its surface, shape and invalid area and routes the back end's events to the
// handlers below; the routing table is written there, once.
//
// Window, client and surface coordinates coincide: the windows have no frame. A press reaches
// OnLButtonDown unless it is the second of a double click (window_host.h has the rule), whose
// message has no handler in the layer; key repeats are ignored.
//
// Keys reach PreTranslateKey first; CDialog's is the dialog manager's keyboard interface:
// Enter and Escape act with Shift or Ctrl held, not with Alt (a system key there), and F1
// without Shift, Ctrl or Alt sends the command ID_HELP, which a window without a handler for
// it passes on to the application (CWinApp::OnHelp).
//
// Which back end runs the windows is set with AfxSetBackend (platform/window/backend.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/rgn.h"

namespace native {
class Window;
}
class WindowHost;

using LRESULT = intptr_t;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;

constexpr UINT HTNOWHERE = 0;
constexpr UINT HTCLIENT = 1;
constexpr UINT HTCAPTION = 2;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_ICONERASEBKGND = 0x0027;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT ID_HELP = 0xE146;
constexpr UINT HID_BASE_RESOURCE = 0x20000;  // help context of a dialog = base + help id
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;

// Virtual keys, as the platform numbers them; keypad Enter is VK_RETURN too.
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_OTHER = 0xFF;  // any key the layer has no name for
// Modifier flags held with a key.
constexpr UINT KMOD_SHIFT_HELD = 1;
constexpr UINT KMOD_CTRL_HELD = 2;
constexpr UINT KMOD_ALT_HELD = 4;

struct IconImage;                // a decoded icon (platform/window/icon.h)
using HICON = const IconImage*;  // shared, owned by the layer, never destroyed
enum class StandardCursor { Arrow, SizeAll };
using HCURSOR = const StandardCursor*;  // shared, owned by the layer, never destroyed

// Standard cursor names for CWinApp::LoadStandardCursor.
extern const char* const IDC_ARROW;
extern const char* const IDC_SIZEALL;

// What takes commands: windows and the application.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // Handles the command; FALSE when this object has no handler for it.
    virtual BOOL OnCmdMsg(UINT nID) {
        (void)nID;
        return FALSE;
    }
};

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    void GetWindowRect(CRect* rect) const;  // screen coordinates
    void GetClientRect(CRect* rect) const;  // (0, 0, width, height)
    // The region becomes the window's shape, in window coordinates; the window takes it over
    // and leaves pRgn without a region. nullptr clears the shape (the whole rectangle shows).
    int SetWindowRgn(CRgn* pRgn, BOOL bRedraw);
    void Invalidate(BOOL bErase = TRUE);
    // A window timer: OnTimer(nIDEvent) every nElapse milliseconds (at least 10) while the
    // window exists, coalesced as the platform's are and going on under a modal box. No
    // callback (lpfnTimer must be nullptr). The id, or 0 when the window does not exist.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const { return bBigIcon ? m_hBigIcon : m_hSmallIcon; }
    BOOL IsIconic() const;
    // The default processing of the message being handled; nothing visible here.
    LRESULT Default() { return 0; }
    // The messages a window sends itself: WM_ICONERASEBKGND (wParam: the CDC* to fill; the
    // client area gets the neutral background of a minimised window) and WM_QUERYDRAGICON
    // (OnQueryDragIcon). Others give 0.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // A command: this window's handler, else the application's; FALSE when nobody has one.
    BOOL OnCommand(UINT nID);

    // The message handlers; the host calls them (platform/window/window_host.h).
    virtual void OnPaint();
    virtual UINT OnNcHitTest(CPoint point);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual HCURSOR OnQueryDragIcon();
    virtual void OnTimer(UINT_PTR nIDEvent) { (void)nIDEvent; }
    // A close request from the window system; a plain window ignores it.
    virtual void OnClose() {}
    // A key before any handler sees it (virtual key, KMOD_* flags); TRUE when it was used.
    virtual BOOL PreTranslateKey(UINT nVirtKey, UINT nModifiers);
    // The help context the window answers when help is asked for; 0: none.
    virtual DWORD GetHelpContext() const { return 0; }

    // The modal loop over this window runs while ContinueModal(); EndModalLoop ends it with
    // this result.
    virtual BOOL ContinueModal() const { return m_bContinueModal; }
    virtual void EndModalLoop(int nResult);
    int GetModalResult() const { return m_nModalResult; }

    // The native window while the window exists, else nullptr.
    native::Window* Native() const;
    WindowHost* Host() const { return m_pHost; }

protected:
    // A modal run: the window gets its host (nullptr: the run is over) and its loop starts.
    void AttachHost(WindowHost* host);
    void BeginModalState();

private:
    WindowHost* m_pHost = nullptr;
    HICON m_hBigIcon = nullptr;
    HICON m_hSmallIcon = nullptr;
    bool m_bContinueModal = false;
    int m_nModalResult = 0;
};

HCURSOR SetCursor(HCURSOR hCursor);  // the pointer shape changes at once; returns the previous
int GetSystemMetrics(int nIndex);    // SM_CXICON, SM_CYICON: 32; others 0
// Draws the icon with its top-left corner at (x, y); the mask's transparent pixels keep what
// is there. Clipped like everything a CDC draws. FALSE for a null icon.
BOOL DrawIcon(CDC* pDC, int x, int y, HICON hIcon);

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
    // Ends the modal loop with this result; the window is hidden and destroyed by DoModal.
    void EndDialog(int nResult) { EndModalLoop(nResult); }
    UINT HelpId() const { return m_nIDHelp; }
    bool IsEnded() const { return !ContinueModal(); }
    int Result() const { return GetModalResult(); }

    // The dialog manager's keys: Enter OnOK, Escape OnCancel (neither with Alt), F1 alone
    // the command ID_HELP.
    BOOL PreTranslateKey(UINT nVirtKey, UINT nModifiers) override;
    // The dialog's default close handling: OnCancel.
    void OnClose() override { OnCancel(); }
    DWORD GetHelpContext() const override { return HID_BASE_RESOURCE + m_nIDHelp; }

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
    WindowHost* m_target;
};

class CWinApp : public CCmdTarget {
public:
    // No name: the application is named after the executable's file name without extension.
    explicit CWinApp(const char* pszAppName = nullptr);
    ~CWinApp() override;
    virtual BOOL InitApplication() { return TRUE; }
    virtual BOOL InitInstance() { return FALSE; }
    // The application's message loop; this layer has none of its own (dialogs run theirs).
    virtual int Run() { return ExitInstance(); }
    virtual int ExitInstance() { return 0; }
    // ID_HELP: OnHelp.
    BOOL OnCmdMsg(UINT nID) override;

    HICON LoadIcon(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(const char* name) const;
    // Asks the platform's help opener (platform/window/help.h) for the help file at the
    // context of the active window (a dialog: HID_BASE_RESOURCE + its help id); on failure
    // shows "Failed to launch help." (OK button, exclamation icon, the application's name as
    // caption) and goes on.
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    // Derived at construction from the executable's path: its file name without extension,
    // and the path with its extension replaced by ".HLP".
    const char* m_pszAppName = nullptr;
    const char* m_pszHelpFilePath = nullptr;
    // The name the application was constructed with, which its dialogs take as their title;
    // nullptr when it is named after the executable (its dialogs then have none).
    const char* GivenName() const { return m_bGivenName ? m_pszAppName : nullptr; }

private:
    bool m_bGivenName = false;
    std::string m_strAppName;
    std::string m_strHelpFilePath;
};

CWinApp* AfxGetApp();
// A message box over the active window, captioned with the application's name: the back
// end's own where it has one, else the layer's (platform/window/message_box.h).
int AfxMessageBox(const char* text, UINT nType = MB_OK);
// The framework's main routine: initialises, InitApplication, InitInstance (Run when it
// returns TRUE, else ExitInstance), and returns that value. When a dialog could not be shown
// for want of a display, it writes one line to stderr ("<app>: <reason>") and returns
// native::kExitNoDisplay (1) instead, so that a failure never passes for success. A display
// lost while the program runs ends the process from the back end with native::
// kExitDisplayLost (3) and a line of its own (native::DisplayLost). A window destroyed by
// another program ends every modal loop; then it writes one line ("<app>: the window was
// destroyed by another program") and returns native::kExitWindowDestroyed (4). Arguments are
// not read.
int AfxWinMain(int argc, char** argv);
// Whether, and why, the latest DoModal could not make its window for want of a display (or of
// a window the display would give); the reason is one line, empty when there was none.
bool AfxDisplayFailed();
const char* AfxDisplayError();
