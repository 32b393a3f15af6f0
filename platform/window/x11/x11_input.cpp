// The X11 back end's events for one window: each becomes its host's call, in the order the
// server sent them; the window manager's move of the window; keys without an input method.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include "platform/window/x11/x11_internal.h"

namespace x11 {

namespace {

native::Key KeyOf(KeySym sym) {
    switch (sym) {
        case XK_Return:
        case XK_KP_Enter:
            return native::Key::Return;
        case XK_Escape:
            return native::Key::Escape;
        case XK_F1:
            return native::Key::F1;
        case XK_Tab:
            return native::Key::Tab;
        case XK_space:
            return native::Key::Space;
        case XK_Left:
            return native::Key::Left;
        case XK_Up:
            return native::Key::Up;
        case XK_Right:
            return native::Key::Right;
        case XK_Down:
            return native::Key::Down;
        default:
            return native::Key::Other;
    }
}

unsigned ModifiersOf(unsigned state) {
    return ((state & ShiftMask) ? native::kShift : 0) |
           ((state & ControlMask) ? native::kCtrl : 0) | ((state & Mod1Mask) ? native::kAlt : 0);
}

// Whether another motion of the same window is already queued: only the latest position of
// a run of motions matters.
bool MoreMotionQueued(Display* d, XID window) {
    if (!XEventsQueued(d, QueuedAlready)) return false;
    XEvent next;
    XPeekEvent(d, &next);
    return next.type == MotionNotify && next.xmotion.window == window;
}

// Whether a release of the left button waits in the queue: scanned, not taken (the predicate
// never matches, so XCheckIfEvent leaves every event where it is).
bool LeftReleaseQueued(Display* d) {
    bool found = false;
    XEvent unused;
    XCheckIfEvent(
        d, &unused,
        [](Display*, XEvent* e, XPointer arg) -> Bool {
            if (e->type == ButtonRelease && e->xbutton.button == Button1)
                *reinterpret_cast<bool*>(arg) = true;
            return False;
        },
        reinterpret_cast<XPointer>(&found));
    return found;
}

// Whether the window's reparenting into a frame is queued: a window manager that frames a
// mapped window unmaps it, reparents it and maps it again in one request. (One that lets go of
// a window another program unmapped reparents it to the root.)
bool FramingQueued(Display* d, XID window, XID root) {
    XSync(d, False);
    struct Look {
        XID window, root;
        bool found;
    } look{window, root, false};
    XEvent e;
    XCheckIfEvent(
        d, &e,
        [](Display*, XEvent* e, XPointer arg) -> Bool {
            auto* look = reinterpret_cast<Look*>(arg);
            if (e->type == ReparentNotify && e->xreparent.window == look->window &&
                e->xreparent.parent != look->root)
                look->found = true;
            return False;
        },
        reinterpret_cast<XPointer>(&look));
    return look.found;
}

// The server's time an event carries, 0 for one without.
Time TimeOf(const XEvent& e) {
    switch (e.type) {
        case ButtonPress:
        case ButtonRelease:
            return e.xbutton.time;
        case KeyPress:
        case KeyRelease:
            return e.xkey.time;
        case MotionNotify:
            return e.xmotion.time;
        case EnterNotify:
        case LeaveNotify:
            return e.xcrossing.time;
        case PropertyNotify:
            return e.xproperty.time;
        default:
            return 0;
    }
}

}  // namespace

void X11Window::Handle(XEvent* e) {
    NoteTime(TimeOf(*e));
    switch (e->type) {
        case ButtonPress:
            OnPress(e->xbutton);
            break;
        case ButtonRelease:
            if (e->xbutton.button == Button1)
                m_ownMove.End(m_c->display, m_id, {e->xbutton.x_root, e->xbutton.y_root});
            // The release reached the window: the window manager had not taken the pointer
            // yet when it came, and would otherwise go on moving with no button held.
            if (e->xbutton.button == Button1 && m_moveAsked) {
                m_moveAsked = false;
                xlib::CancelMove(m_c->display, m_c->atoms, m_id,
                                 {e->xbutton.x_root, e->xbutton.y_root});
            }
            break;
        case MotionNotify:
            m_origin = {e->xmotion.x_root - e->xmotion.x, e->xmotion.y_root - e->xmotion.y};
            if (MoreMotionQueued(m_c->display, m_id)) break;
            // While the window moves with it, the pointer is the move's.
            if (m_ownMove.Active()) {
                m_ownMove.Follow(m_c->display, m_id, {e->xmotion.x_root, e->xmotion.y_root});
                break;
            }
            m_host->PointerMoved({e->xmotion.x_root, e->xmotion.y_root},
                                 e->xmotion.state & Button1Mask);
            break;
        case EnterNotify:
            m_origin = {e->xcrossing.x_root - e->xcrossing.x, e->xcrossing.y_root - e->xcrossing.y};
            m_host->PointerMoved({e->xcrossing.x_root, e->xcrossing.y_root},
                                 e->xcrossing.state & Button1Mask);
            break;
        case KeyPress:
            OnKey(&e->xkey);
            break;
        case KeyRelease:
            if (!IsRepeatRelease(e->xkey)) m_keysDown.erase(e->xkey.keycode);
            break;
        case FocusIn:
        case FocusOut:
            // Keys released while another window had the keyboard never reach this one.
            m_keysDown.clear();
            break;
        case ClientMessage:
            OnClientMessage(e->xclient);
            break;
        case Expose: {
            m_exposed = true;
            // In the core's pixels, every one the exposed part touches.
            const int s = m_scale;
            const native::Rect r{e->xexpose.x / s, e->xexpose.y / s,
                                 (e->xexpose.x + e->xexpose.width + s - 1) / s,
                                 (e->xexpose.y + e->xexpose.height + s - 1) / s};
            NoteDamage(r);
            PutFramed();
            m_host->Exposed(r);
            break;
        }
        case MapNotify:
            m_mapped = true;
            // Not a window under a modal box, whose box keeps the keyboard.
            if (m_shown && m_host->Enabled()) ActivateOnMap();
            break;
        case DestroyNotify:
            if (e->xdestroywindow.window == m_id) OnDestroyed();
            break;
        case UnmapNotify:
            m_mapped = m_exposed = false;
            // A box unmapped by another program (xdotool, a pager, a withdraw) is closed as by
            // its OK: the window it holds disabled would otherwise wait for a box no one sees.
            // Not one that a window manager takes into its frame, which unmaps it on the way.
            if (m_role == native::Role::MessageBox && m_shown && !m_destroyed &&
                e->xunmap.window == m_id && !FramingQueued(m_c->display, m_id, m_c->root))
                m_host->CloseRequested();
            break;
        case ConfigureNotify:
            // The window manager's own notice of a move gives the place on the screen; the
            // server's gives it in the frame.
            if (e->xconfigure.send_event)
                m_origin = {e->xconfigure.x, e->xconfigure.y};
            else
                ReadOrigin();
            break;
        case ReparentNotify:
            ReadOrigin();
            if (m_role == native::Role::Dialog)
                xlib::AskNoShadow(m_c->display, m_c->atoms, m_id, e->xreparent.parent);
            break;
        case PropertyNotify:
            if (e->xproperty.atom == (*m_c)[kWmState]) ReadIconic();
            break;
        default:
            if (e->type == m_c->shmCompletion) m_putPending = false;
            break;
    }
}

void X11Window::OnPress(const XButtonEvent& b) {
    m_moveAsked = false;
    if (b.button != Button1) return;
    m_origin = {b.x_root - b.x, b.y_root - b.y};
    // A window under a modal box takes no presses; they are dropped, not kept for later.
    if (!m_host->Enabled()) return;
    const int hit = m_host->LeftPressed({b.x_root, b.y_root}, static_cast<uint32_t>(b.time));
    if (hit == native::kHitCaption) StartMove({b.x_root, b.y_root}, b.time);
}

// The move is asked for at the press, before the pointer has moved: a window manager that
// anchors the move where the pointer is when the request comes (Xwayland's) then anchors it
// at the press too, and the window follows the pointer exactly from its first motion. Where
// no window manager offers the move, the back end moves the window itself (xlib::OwnMove).
//
// The press's own grab of the pointer is let go (the window manager needs it). A click may
// be over before the press is read: the server's button state alone cannot say so when
// events come in a burst (the button it reports held may be a later press's), so the button
// counts as held only while this press's release has not come: the pointer query is a round
// trip, after which every event the server sent before it is in the queue. A release that
// reaches the window after the request (the window manager had not taken the pointer yet)
// calls the move off, or a window manager that lags behind would grab the pointer after the
// button is up and swallow the next clicks.
void X11Window::StartMove(native::Point press, Time time) {
    Display* d = m_c->display;
    const bool windowManagers = WindowManagerSupports(*m_c, (*m_c)[kNetWmMoveResize]);
    if (windowManagers) XUngrabPointer(d, time);
    XID root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(d, m_id, &root, &child, &rx, &ry, &wx, &wy, &mask)) return;
    if (!(mask & Button1Mask) || LeftReleaseQueued(d)) return;
    if (!windowManagers) {
        m_ownMove.Start(d, m_id, press);
        return;
    }
    xlib::AskMove(d, m_c->atoms, m_id, press);
    m_moveAsked = true;
}

void X11Window::OnKey(XKeyEvent* k) {
    if (!m_keysDown.insert(k->keycode).second) return;  // held: an auto-repeat
    if (!m_host->Enabled()) return;
    m_host->KeyPressed(KeyOf(XLookupKeysym(k, 0)), ModifiersOf(k->state));
}

// Without detectable auto-repeat a held key comes as releases each followed at once by a
// press of the same time; such a release does not end the key.
bool X11Window::IsRepeatRelease(const XKeyEvent& k) {
    if (m_c->detectableRepeat || !XEventsQueued(m_c->display, QueuedAfterReading)) return false;
    XEvent next;
    XPeekEvent(m_c->display, &next);
    return next.type == KeyPress && next.xkey.keycode == k.keycode && next.xkey.time == k.time;
}

void X11Window::OnClientMessage(const XClientMessageEvent& m) {
    if (m.message_type != (*m_c)[kWmProtocols] || m.format != 32) return;
    if (static_cast<Atom>(m.data.l[0]) != (*m_c)[kWmDeleteWindow]) return;
    // As a window under a modal box, it cannot be closed until the box is.
    if (m_host->Enabled()) m_host->CloseRequested();
}

}  // namespace x11
