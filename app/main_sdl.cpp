// The program's entry for sessions without X (a Wayland desktop alone): the SDL back end,
// then the framework's main routine. Built as a program of its own; nothing at run time
// chooses between the two.
#include "platform/window/backend.h"
#include "platform/window/sdl/sdl_backend.h"
#include "platform/window/wnd.h"

int main(int argc, char** argv) {
    AfxSetBackend(SdlBackend());
    return AfxWinMain(argc, argv);
}
