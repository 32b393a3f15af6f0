#include "platform/window/afx_state.h"

#include "platform/window/backend.h"

AfxState& AfxGetState() {
    // Made at first use, so that an application object constructed during static
    // initialisation finds it, and destroyed after that object.
    static AfxState state;
    return state;
}

CWinApp* AfxGetApp() {
    return AfxGetState().app;
}

bool AfxDisplayFailed() {
    return !AfxGetState().displayError.empty();
}

const char* AfxDisplayError() {
    return AfxGetState().displayError.c_str();
}

void AfxSetBackend(native::Backend* backend) {
    AfxGetState().backend = backend;
}

native::Backend* AfxGetBackend() {
    return AfxGetState().backend;
}
