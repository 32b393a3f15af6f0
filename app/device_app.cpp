#include "app/device_app.h"

#include "device/device_dlg.h"

// Constructed before anything else of the program's (the LCD bitmap comes right after it, at
// priority 1001), so that it is the application object the framework finds, and destroyed
// last.
__attribute__((init_priority(1000))) CDeviceApp theApp;

BOOL CDeviceApp::InitInstance() {
    CDeviceDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    return FALSE;
}
