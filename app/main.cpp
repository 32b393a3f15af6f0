// The program's entry: the screen's back end, then the framework's main routine.
#include "platform/window/sdl_backend.h"
#include "platform/window/wnd.h"

#ifdef WRISTSIM_DIAGNOSTICS
// The windowing and font libraries keep caches for the life of the process by design; their
// allocations are not the program's leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\nleak:libX11\nleak:libxcb\nleak:libfontconfig\nleak:libdbus\n";
}
#endif

int main(int argc, char** argv) {
    AfxSetBackend(SdlBackend());
    return AfxWinMain(argc, argv);
}
