#include "app/device_app.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "device/device_dlg.h"
#include "device/session_record.h"
#include "device/the_app.h"
#include "lcd/folder_store.h"
#include "platform/system/settings_files.h"
#include "platform/window/afx_state.h"
#include "platform/window/backend.h"

// Constructed before anything else of the program's (the LCD bitmap comes right after it, at
// priority 1001), so that it is the application object the framework finds, and destroyed
// last. g_lcdApp is constant, so it is there already.
__attribute__((init_priority(1000))) CDeviceApp theApp;

CDeviceApp::CDeviceApp() : CWinApp(TheLcdApp().name) {}

BOOL CDeviceApp::InitInstance() {
    CDeviceDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    return FALSE;
}

BOOL CDeviceApp::OnCmdMsg(UINT nID) {
    const char* help = TheLcdApp().help;
    if (nID != ID_HELP || !help) return CWinApp::OnCmdMsg(nID);
    AfxMessageBox(help, MB_OK);
    return TRUE;
}

int RunDeviceApp(native::Backend* backend, int argc, char** argv, const char* name) {
    const std::string problem = LcdAppProblem();
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", theApp.m_pszAppName, problem.c_str());
        return kExitBadApp;
    }
    AfxGetState().programClass = name;
    static LcdFolderStore store(SettingsFolderFor(LcdAppFolderName(theApp.m_pszAppName)));
    LcdSetStore(&store);
    // A session to record: the program runs as ever, and runs on should the file fail.
    const char* record = std::getenv("WRISTSIM_RECORD");
    std::string error;
    if (record && *record && !SessionRecordStart(record, name, &error))
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
    AfxSetBackend(backend);
    const int status = AfxWinMain(argc, argv);
    SessionRecordEnd();
    return status;
}
