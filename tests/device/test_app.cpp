#include "platform/window/wnd.h"

// The application object the dialogs find through AfxGetApp, as the program has one.
CWinApp g_testApp;
