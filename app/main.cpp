// The program's entry on an X display: the X11 back end, then the framework's main routine.
#include "platform/window/backend.h"
#include "platform/window/wnd.h"
#include "platform/window/x11/x11_backend.h"

int main(int argc, char** argv) {
    AfxSetBackend(X11Backend());
    return AfxWinMain(argc, argv);
}
