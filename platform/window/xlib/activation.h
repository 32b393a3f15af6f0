// Asking the window manager to activate a window (_NET_ACTIVE_WINDOW) with the server time of
// what caused it, never 0: window managers that prevent focus stealing weigh that time
// against the user's latest, and some call a request without one buggy. For both X back
// ends, beside desktop.h's FocusOnMap, which sets the focus itself where no window manager
// runs. Plain types and X's own only, like xlib.h.
#pragma once

#include <X11/Xlib.h>

#include "platform/window/xlib/desktop.h"
#include "platform/window/xlib/xlib.h"

namespace xlib {

// The server's time now: an empty append to the window's `property` (of `type`, format 32,
// which the window has already or which is made empty), whose PropertyNotify carries it. One
// round trip; the window need not select PropertyChangeMask, and the notice is taken out of
// the queue. 0 when the server does not answer with one.
Time ServerTime(Display* display, XID window, Atom property, Atom type);

// _NET_ACTIVE_WINDOW from the application (source 1) at `time`, `current` the application's
// window that has the focus now (0: none). Flushed.
void AskActivation(Display* display, const Atoms& atoms, XID window, Time time, XID current = 0);

// FocusOnMap's rule, the window manager asked with a time: without a window manager the
// window takes the keyboard itself at every map; with one (`windowManager`, its check window
// as the caller found it) it asks once after Shown, and once more of a window manager that
// was not there at the last request.
class ActivateOnMap {
public:
    void Shown() {
        m_focus.Shown();
        m_askedOf = kNotAsked;
    }
    void Mapped(Display* display, const Atoms& atoms, XID window, XID windowManager, Time time);

private:
    static constexpr XID kNotAsked = ~XID(0);
    FocusOnMap m_focus;
    XID m_askedOf = kNotAsked;
};

}  // namespace xlib
