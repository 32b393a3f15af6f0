// The framework's state, in one object: what the platform keeps per thread for the layer.
// Everything runs on the one user-interface thread; the object lives from its first use (the
// application object's construction, during static initialisation) to the end of the process.
#pragma once

#include <string>

#include "platform/window/wnd.h"

namespace native {
class Backend;
}

struct AfxState {
    native::Backend* backend = nullptr;   // AfxSetBackend's; nullptr: no window system
    CWinApp* app = nullptr;               // the one application object
    CWnd* activeWindow = nullptr;         // the window whose modal loop runs, the innermost
    WindowHost* pointerWindow = nullptr;  // the window the latest pointer event was for
    HCURSOR cursor = nullptr;             // SetCursor's
    std::string displayError;             // why the latest DoModal found no display
    // A window was destroyed by another program: every modal loop ends, and so does the
    // program (AfxWinMain).
    bool windowDestroyed = false;
    // The application's name as the kit gave it, which its windows are classed by.
    const char* programClass = "wristsim";
};

AfxState& AfxGetState();
