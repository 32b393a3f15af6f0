// Sway as the desks run it: on wlroots' X11 back end inside an outer X server, drawing with
// pixman, one output, reading a configuration of the desk's. Sway refuses to run as root:
// where the tests are root, it runs through setpriv as nobody, which is given the runtime
// directory and a home in the desk's folder (left traversable, the configuration readable);
// elsewhere it runs as the tests' user. The outer server is to take any local client, as a
// desk's does; root reaches that user's Wayland socket as any file; X clients on its Xwayland
// are the desk's to let in.
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/support/process.h"

namespace xdesk {

struct SwayStart {
    std::string runtime;       // XDG_RUNTIME_DIR, made by the desk (mode 0700) in its folder
    std::string config;        // the configuration's text
    std::string outerDisplay;  // the X server sway's output is a window on
    Environment env;           // the desk's own additions, kept
};

// Writes the configuration (sway.config), makes the home (home) in `folder`, gives both
// folders to sway's user, and fills *sway with the command and environment, its stderr in
// sway.stderr; *user (where given) is the uid sway runs as. An error, or empty.
std::string PrepareSway(const TempDir& folder, const SwayStart& start, Child::Options* sway,
                        uid_t* user = nullptr);

}  // namespace xdesk
