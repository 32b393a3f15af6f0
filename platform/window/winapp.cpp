/*
 * Carries the application object from construction to exit status. The constructor registers it in
 * the shared AfxState, and AfxWinMain initialises it, runs it, closes the back end and picks the
 * exit code. Help and message boxes draw on the same state for the active window and the back end.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/window/afx_state.h"
#include "platform/window/help.h"
#include "platform/window/message_box.h"
#include "platform/window/native.h"

CWinApp::CWinApp(const char* pszAppName) {
    // The one application object: the last constructed is the one the framework finds.
    AfxGetState().app = this;
    const std::string exe = ExecutablePath();
    m_bGivenName = pszAppName != nullptr;
    m_strAppName = pszAppName ? pszAppName : AppNameFor(exe);
    m_strHelpFilePath = exe.empty() ? std::string() : HelpFilePathFor(exe);
    // These pointers refer to the member strings' own buffers, so changing either string later
    // means setting its pointer again.
    m_pszAppName = m_strAppName.c_str();
    m_pszHelpFilePath = m_strHelpFilePath.c_str();
}

CWinApp::~CWinApp() {
    AfxState& state = AfxGetState();
    // An application constructed later may have taken the slot, and its registration must survive
    // this destructor.
    if (state.app == this) state.app = nullptr;
}

BOOL CWinApp::OnCmdMsg(UINT nID) {
    if (nID != ID_HELP) return FALSE;
    OnHelp();
    return TRUE;
}

void CWinApp::OnHelp() {
    const CWnd* active = AfxGetState().activeWindow;
    // Without an active window the main window supplies the help context; with neither it is 0.
    if (!active) active = m_pMainWnd;
    const uint32_t context = active ? active->GetHelpContext() : 0;
    if (!CurrentHelpOpener()(m_strHelpFilePath, HELP_CONTEXT, context))
        AfxMessageBox("Failed to launch help.", MB_OK | MB_ICONEXCLAMATION);
}

int AfxMessageBox(const char* text, UINT nType) {
    AfxState& state = AfxGetState();
    native::Backend* backend = state.backend;
    const char* caption = state.app ? state.app->m_pszAppName : "";
    std::string error;
    if (!backend || !backend->Open(&error)) {
        // Nowhere to show it; the text still reaches whoever watches.
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return IDOK;
    }
    native::Window* owner = state.activeWindow ? state.activeWindow->Native() : nullptr;
    // The mask isolates the icon bits: 0x31 gives 0x30, which is MB_ICONEXCLAMATION, whatever the
    // button bits say.
    const bool exclamation = (nType & 0xF0) == MB_ICONEXCLAMATION;
    // False means the back end has no message box of its own, so the layer draws one.
    if (backend->SystemMessageBox(text, caption, exclamation, owner)) return IDOK;
    return RunLayerMessageBox(text, caption, nType);
}

int AfxWinMain(int argc, char** argv) {
    (void)argc;  // the program reads no command line
    (void)argv;
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    int status = -1;
    // A failed InitApplication leaves -1; a failed InitInstance skips Run and takes its status
    // from ExitInstance.
    if (app->InitApplication()) status = app->InitInstance() ? app->Run() : app->ExitInstance();
    AfxState& state = AfxGetState();
    if (state.backend) state.backend->Close();
    // A destroyed window or a failed display overrides the application's own status, the destroyed
    // window being tested first.
    if (state.windowDestroyed) {
        std::fprintf(stderr, "%s: the window was destroyed by another program\n",
                     app->m_pszAppName);
        return native::kExitWindowDestroyed;
    }
    if (AfxDisplayFailed()) {
        std::fprintf(stderr, "%s: %s\n", app->m_pszAppName, AfxDisplayError());
        return native::kExitNoDisplay;
    }
    return status;
}

void native::DisplayLost(const char* reason) {
    const CWinApp* app = AfxGetApp();
    std::fprintf(stderr, "%s: %s\n", app && app->m_pszAppName ? app->m_pszAppName : "",
                 reason && *reason ? reason : "lost the connection to the display");
    std::fflush(stderr);
    // Ends the process without running destructors or atexit handlers, hence the explicit flush
    // before it.
    std::_Exit(native::kExitDisplayLost);
}
