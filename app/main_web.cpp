// The page's entry: the web back end, then the framework's main routine. When it returns the
// back end has left the page saying that the simulator has ended.
#include "platform/window/backend.h"
#include "platform/window/web/web_backend.h"
#include "platform/window/wnd.h"

int main(int argc, char** argv) {
    AfxSetBackend(WebBackend());
    return AfxWinMain(argc, argv);
}
