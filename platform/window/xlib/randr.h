// The monitors as RandR 1.5 tells of them (RRGetMonitors), asked through Xlib's own request
// machinery rather than libXrandr, which (with the libXrender it pulls in) would be loaded and
// relocated at every start for these two requests. The extension's codes and version are
// asked once per connection and forgotten when it closes.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "platform/window/xlib/properties.h"

namespace xlib {

// False where the server has no RandR 1.5 (or the request fails); else the monitors, which
// may be none, in the server's order, as the server gives them (ParseMonitors).
bool RandrMonitors(Display* display, std::vector<Monitor>* monitors);

}  // namespace xlib
