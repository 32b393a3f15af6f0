// The desks of one test program, one with a window manager and one without: each started at
// its first use and ended when the program's tests are over, so that the tests of a program
// share one X server instead of each paying for its own.
#pragma once

#include <string>

#include "tests/support/desk.h"

namespace xdesk {

// nullptr, with the reason in *error, when that desk could not be started (the reason is
// given again to every later caller).
Desk* SharedDesk(bool windowManager, std::string* error);

}  // namespace xdesk
