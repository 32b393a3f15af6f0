// The page's entry: the web back end. When it returns the back end has left the page saying
// that the simulator has ended.
#include "app/device_app.h"
#include "platform/window/web/web_backend.h"

// The application's name, as wristsim_add_app gave it.
extern const char kLcdshotApp[];

int main(int argc, char** argv) {
    return RunDeviceApp(WebBackend(), argc, argv, kLcdshotApp);
}
