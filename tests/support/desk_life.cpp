// What other programs do to a window on the desk: a task bar minimises and restores it, a
// tool unmaps and maps it again or destroys it, a window manager frames it; and a monitor
// unplugged under it.
#include "tests/support/desk.h"

// After the desk's header: the X headers define None, Bool and Status, which would break it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <string>

namespace xdesk {

void Desk::Unplug(size_t monitor) {
    XRRDeleteMonitor(m_display, DefaultRootWindow(m_display),
                     Intern(("WRISTSIM-" + std::to_string(monitor)).c_str()));
    XSync(m_display, False);
}

void Desk::Minimise(unsigned long window) {
    XIconifyWindow(m_display, window, DefaultScreen(m_display));
    XSync(m_display, False);
}

void Desk::Restore(unsigned long window) {
    // From a pager (source 2), which window managers obey at once, with a real time: mutter
    // calls a request of time 0 buggy.
    const long time = static_cast<long>(ServerTime());
    SendClientMessage(DefaultRootWindow(m_display),
                      SubstructureRedirectMask | SubstructureNotifyMask, window,
                      "_NET_ACTIVE_WINDOW", {2, time, 0});
}

void Desk::Unmap(unsigned long window) {
    XUnmapWindow(m_display, window);
    XSync(m_display, False);
}

void Desk::Map(unsigned long window) {
    XMapWindow(m_display, window);
    XSync(m_display, False);
}

void Desk::Destroy(unsigned long window) {
    XDestroyWindow(m_display, window);
    XSync(m_display, False);
}

std::vector<unsigned long> Desk::FrameExtents(unsigned long window) {
    return CardinalList(window, "_NET_FRAME_EXTENTS", "CARDINAL");
}

}  // namespace xdesk
