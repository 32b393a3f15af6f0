// CDeviceApp: the application. Its start-up runs the device window as a modal dialog and its
// return ends the program; there is no main frame, document, menu, setting or file of its own.
// F1 reaches CWinApp::OnHelp, the one command it takes.
#pragma once

#include "platform/window/wnd.h"

class CDeviceApp : public CWinApp {
public:
    CDeviceApp() = default;
    // Runs the device window modally and returns FALSE, whatever the dialog's result: the
    // program then ends without a message loop of its own.
    BOOL InitInstance() override;
};

extern CDeviceApp theApp;
