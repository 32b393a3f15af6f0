/*
 * Reads SIGPIPE's disposition first and installs an empty, restarting handler over the default one
 * alone, so repeated calls change nothing.
 */
#include "platform/window/xlib/sigpipe.h"

#include <signal.h>

namespace xlib {

void QuietSigpipe() {
    struct sigaction old {};
    if (sigaction(SIGPIPE, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) return;
    struct sigaction quiet {};
    quiet.sa_handler = [](int) {};
    sigemptyset(&quiet.sa_mask);
    quiet.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &quiet, nullptr);
}

}  // namespace xlib
