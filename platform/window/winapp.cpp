#include <cstdio>

#include "platform/window/backend.h"
#include "platform/window/help.h"

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp(const char* pszAppName) {
    // The one application object: the last constructed is the one the framework finds.
    g_app = this;
    const std::string exe = ExecutablePath();
    m_strAppName = pszAppName ? pszAppName : AppNameFor(exe);
    m_strHelpFilePath = exe.empty() ? std::string() : HelpFilePathFor(exe);
    m_pszAppName = m_strAppName.c_str();
    m_pszHelpFilePath = m_strHelpFilePath.c_str();
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

CWinApp* AfxGetApp() {
    return g_app;
}

void CWinApp::OnHelp() {
    CDialog* active = AfxGetActiveDialog();
    if (!active) active = dynamic_cast<CDialog*>(m_pMainWnd);
    const uint32_t context = active ? HID_BASE_RESOURCE + active->HelpId() : 0;
    if (!CurrentHelpOpener()(m_strHelpFilePath, HELP_CONTEXT, context))
        AfxMessageBox("Failed to launch help.", MB_OK | MB_ICONEXCLAMATION);
}

int AfxMessageBox(const char* text, UINT nType) {
    Backend* backend = AfxGetBackend();
    CWinApp* app = AfxGetApp();
    const char* caption = app ? app->m_pszAppName : "";
    std::string error;
    if (!backend || !backend->Open(&error)) {
        // Nowhere to show it; the text still reaches whoever watches.
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return IDOK;
    }
    return backend->MessageBox(text, caption, nType);
}

int AfxWinMain(int argc, char** argv) {
    (void)argc;  // the program reads no command line
    (void)argv;
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    int status = -1;
    if (app->InitApplication()) status = app->InitInstance() ? app->Run() : app->ExitInstance();
    if (Backend* backend = AfxGetBackend()) backend->Close();
    if (AfxDisplayFailed()) {
        std::fprintf(stderr, "%s: %s\n", app->m_pszAppName, AfxDisplayError());
        return 1;
    }
    return status;
}
