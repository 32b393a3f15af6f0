// CDeviceApp: the application. Its start-up runs the device window as a modal dialog and its
// return ends the program; there is no main frame, document, menu, setting or file of its own.
// F1 reaches CWinApp::OnHelp, the one command it takes. It is named as the LCD application
// says (<wristsim/lcd_app.h>), or after the executable.
#pragma once

#include "platform/window/wnd.h"

namespace native {
class Backend;
}

class CDeviceApp : public CWinApp {
public:
    CDeviceApp();
    // Runs the device window modally and returns FALSE, whatever the dialog's result: the
    // program then ends without a message loop of its own.
    BOOL InitInstance() override;
};

extern CDeviceApp theApp;

// A program's main(): the framework's main routine over the back end, for the application
// named so by the kit (its windows' class). With WRISTSIM_RECORD=FILE in the environment the
// session is written to FILE as lcdshot arguments (device/session_record.h); a FILE that
// cannot be written is one line on stderr, and the program runs on.
int RunDeviceApp(native::Backend* backend, int argc, char** argv, const char* name);
