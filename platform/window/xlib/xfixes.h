// XFixes' selection events, spoken through Xlib's own request machinery (libXext's extension
// records, as randr.cpp speaks RandR), so that a program that follows a selection's owner
// loads no libXfixes. Plain types and X's own only, like xlib.h.
#pragma once

#include <X11/Xlib.h>

namespace xlib {

// Asks the server to tell of every change of the selection's owner (set, its window
// destroyed, its client gone), as events of the answered type, 0 where the server has no
// XFixes 1.0 or later. Round trips: the extension (once per connection) and its version.
int WatchSelectionOwner(Display* display, Atom selection);

// Whether the event is such a notice of that type; its selection's new owner (0: none).
bool IsOwnerNotice(const XEvent& event, int type, Atom selection, XID* owner);

}  // namespace xlib
