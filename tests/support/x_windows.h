// What the desks read of windows on an X connection of theirs (the outer server's, an
// Xwayland's): a window's children, its process (_NET_WM_PID), whether it is viewable, its
// place on the root, and the presses queued for it. Each is one request or none, errors
// counted by whoever owns the connection (own_errors.h). Brings in Xlib's header: include it
// after every other of the tests' headers, which Xlib's None, Bool and Status would break.
#pragma once

#include <vector>

#include "tests/support/desk.h"

// After the desk's header, as above.
#include <X11/Xlib.h>

namespace xdesk {

// The children of w, bottom of the stack first; none where the server knows no w.
std::vector<Window> ChildrenOf(Display* d, Window w);
// The process that w says it belongs to, or -1 where it says none.
long PidOf(Display* d, Window w);
bool Viewable(Display* d, Window w);  // mapped, and every ancestor too
Point RootOrigin(Display* d, Window w);
// The presses the server has sent for w since the last call (none is waited for).
int TakePresses(Display* d, Window w);

}  // namespace xdesk
