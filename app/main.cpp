// The program's entry: the screen's back end, then the framework's main routine.
#include "platform/window/backend.h"
#include "platform/window/sdl_backend.h"
#include "platform/window/wnd.h"

int main(int argc, char** argv) {
    AfxSetBackend(SdlBackend());
    return AfxWinMain(argc, argv);
}
