/*
 * Obtains a server timestamp by provoking a property event, and sends activation requests that
 * carry such a time. ServerTime leaves the property's contents alone and takes only its own notice
 * from the queue. ActivateOnMap keeps the window manager it last asked, so repeated maps do not
 * repeat the request.
 */
#include "platform/window/xlib/activation.h"

namespace xlib {

namespace {

struct Wanted {
    XID window;
    Atom property;
};

Bool IsNoticeOf(Display*, XEvent* e, XPointer arg) {
    const auto* w = reinterpret_cast<const Wanted*>(arg);
    return e->type == PropertyNotify && e->xproperty.window == w->window &&
           e->xproperty.atom == w->property;
}

}  // namespace

Time ServerTime(Display* display, XID window, Atom property, Atom type) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display, window, &a)) return 0;
    // The notice goes to this connection only while it selects it; the window's own mask is
    // put back at once (the server has sent the notice by then).
    const long mask = a.your_event_mask;
    if (!(mask & PropertyChangeMask)) XSelectInput(display, window, mask | PropertyChangeMask);
    XChangeProperty(display, window, property, type, 32, PropModeAppend, nullptr, 0);
    if (!(mask & PropertyChangeMask)) XSelectInput(display, window, mask);
    // By the time this returns, the append has been processed and its notice queued, so the check
    // below need not block. False keeps the other queued events.
    XSync(display, False);
    Wanted wanted{window, property};
    XEvent e;
    return XCheckIfEvent(display, &e, IsNoticeOf, reinterpret_cast<XPointer>(&wanted))
               ? e.xproperty.time
               : 0;
}

void AskActivation(Display* display, const Atoms& atoms, XID window, Time time, XID current) {
    SendToWindowManager(display, window, atoms[atom::kNetActiveWindow], 1, static_cast<long>(time),
                        static_cast<long>(current));
    XFlush(display);
}

void ActivateOnMap::Mapped(Display* display, const Atoms& atoms, XID window, XID windowManager,
                           Time time) {
    if (!windowManager) {
        // Zero differs from any real check window, so a window manager that appears later is asked
        // at the next map.
        m_askedOf = 0;
        m_focus.Mapped(display, atoms, window);
        return;
    }
    if (windowManager == m_askedOf) return;
    m_askedOf = windowManager;
    AskActivation(display, atoms, window, time);
}

}  // namespace xlib
