#include "app/device_app.h"

#include <wristsim/lcd_app.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "device/device_dlg.h"
#include "device/session_record.h"
#include "platform/window/afx_state.h"
#include "platform/window/backend.h"

// Constructed before anything else of the program's (the LCD bitmap comes right after it, at
// priority 1001), so that it is the application object the framework finds, and destroyed
// last. g_lcdApp is constant, so it is there already.
__attribute__((init_priority(1000))) CDeviceApp theApp;

CDeviceApp::CDeviceApp() : CWinApp(g_lcdApp.name) {}

BOOL CDeviceApp::InitInstance() {
    CDeviceDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    return FALSE;
}

int RunDeviceApp(native::Backend* backend, int argc, char** argv, const char* name) {
    AfxGetState().programClass = name;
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
