// The program's entry on Windows: the Win32 back end, then the framework's main routine.
#include "platform/window/backend.h"
#include "platform/window/win32/win32_backend.h"
#include "platform/window/wnd.h"

int main(int argc, char** argv) {
    AfxSetBackend(Win32Backend());
    return AfxWinMain(argc, argv);
}
