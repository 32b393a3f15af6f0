// CDeviceApp: the application. Its start-up runs the device window as a modal dialog and its
// return ends the program; there is no main frame, document, menu, setting or file of its own.
// F1 is the one command it takes: the application's own help text in a message box where it
// has one, else CWinApp::OnHelp. It is named as the LCD application says
// (<wristsim/lcd_app.h>), or after the executable.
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
    // ID_HELP: the application's help text, captioned with its name; CWinApp's without one.
    BOOL OnCmdMsg(UINT nID) override;
};

extern CDeviceApp theApp;

// A program's main(): the framework's main routine over the back end, for the application
// named so by the kit (its windows' class), with the application's settings in the platform's
// folder. An application that cannot be run as written (LcdAppProblem) ends it first, with one
// line on stderr and status kExitBadApp. With WRISTSIM_RECORD=FILE in the environment the
// session is written to FILE as lcdshot arguments (device/session_record.h); a FILE that
// cannot be written is one line on stderr, and the program runs on.
int RunDeviceApp(native::Backend* backend, int argc, char** argv, const char* name);
