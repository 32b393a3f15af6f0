// Connecting to the X server, as both X back ends do it: XOpenDisplay within a deadline, so
// that a server (or anything listening at its address) that accepts the connection and then
// says nothing, sends garbage or claims a setup it never sends is a failure to open the
// display rather than a wait for ever; and with Xlib's own lines about a refusal kept off
// stderr, their reason handed to the caller for its one line. Without threads: a SIGALRM at
// the deadline shuts the half-made connection down under Xlib, which then fails as on any
// broken connection. SIGALRM is the call's own meanwhile; its disposition is put back.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace xlib {

constexpr int kConnectSeconds = 5;

// The display named (nullptr: DISPLAY), or nullptr with why it failed in *why: "it does not
// answer", "too many clients", "the server refused it: <the server's reason>", or empty where
// nothing answered at all (no server there).
Display* OpenDisplay(const char* name, std::string* why);

}  // namespace xlib
