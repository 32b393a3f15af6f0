#include "app/device_app.h"

#include <wristsim/lcd_app.h>

#include "device/device_dlg.h"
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
    AfxSetBackend(backend);
    return AfxWinMain(argc, argv);
}
