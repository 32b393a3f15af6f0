#include "platform/window/xlib/desktop.h"

namespace xlib {

namespace {

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// Without a window manager the window sets the focus itself. Only on a viewable window, which
// another program may destroy or unmap between the question and the request: that refusal is
// no fault of the program's, whatever handler the connection has.
void FocusIfViewable(Display* display, XID window) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return;
    XSync(display, False);
    const XErrorHandler previous = XSetErrorHandler(IgnoreErrors);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    XSetErrorHandler(previous);
}

}  // namespace

void SetFrameless(Display* display, const Atoms& atoms, XID window) {
    // flags: decorations given; decorations: none.
    const long motif[5] = {2, 0, 0, 0, 0};
    const Atom hints = atoms[atom::kMotifWmHints];
    XChangeProperty(display, window, hints, hints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);
}

void FocusOnMap::Mapped(Display* display, const Atoms& atoms, XID window) {
    const XID wm = WindowManager(display, atoms);
    if (!wm) {
        m_askedOf = 0;
        FocusIfViewable(display, window);
        return;
    }
    if (wm == m_askedOf) return;
    m_askedOf = wm;
    SendToWindowManager(display, window, atoms[atom::kNetActiveWindow], 1, CurrentTime);
    XFlush(display);
}

bool OwnMove::Start(Display* display, XID window, native::Point pressRoot) {
    m_active = false;
    XID root = 0, child = 0;
    int x = 0, y = 0, rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(display, window, &root, &child, &rx, &ry, &wx, &wy, &mask) ||
        !(mask & Button1Mask) ||
        !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
        return false;
    // Motion and the release to this window, wherever the pointer goes; and presses too: a
    // click that comes before the program has seen the release (and let the grab go) would
    // otherwise be thrown away by the server, as a grab reports only what it asked for.
    if (XGrabPointer(display, window, False,
                     ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                     GrabModeAsync, 0, 0, CurrentTime) != GrabSuccess)
        return false;
    m_active = true;
    m_press = pressRoot;
    m_origin = {x, y};
    Follow(display, window, {rx, ry});
    return true;
}

void OwnMove::Follow(Display* display, XID window, native::Point root) {
    if (!m_active) return;
    XMoveWindow(display, window, m_origin.x + root.x - m_press.x, m_origin.y + root.y - m_press.y);
    XFlush(display);
}

void OwnMove::End(Display* display, XID window, native::Point root) {
    if (!m_active) return;
    Follow(display, window, root);
    m_active = false;
    XUngrabPointer(display, CurrentTime);
    XFlush(display);
}

}  // namespace xlib
