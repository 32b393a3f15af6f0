// The user's hands at the desk: the keyboard focus, the pointer and keys through XTest, and the
// requests a window manager would send.
#include "tests/support/desk.h"

// After the desk's header: the X headers define None, Bool and Status, which would break it.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdio>

namespace xdesk {

// Walks from the focused window up through its parents, so focus on a child counts as focus on the
// window. The walk ends at the root without comparing it, so asking about the root gives false.
bool Desk::HasFocus(unsigned long window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    const Window root = DefaultRootWindow(m_display);
    // XGetInputFocus may answer None (0) or PointerRoot, which name no window that XQueryTree
    // could be asked about.
    while (focus != 0 && focus != PointerRoot && focus != root) {
        if (focus == window) return true;
        Window r, parent, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(m_display, focus, &r, &parent, &children, &n)) return false;
        if (children) XFree(children);
        focus = parent;
    }
    return false;
}

std::string Desk::DescribeFocus() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    const auto active = CardinalList(DefaultRootWindow(m_display), "_NET_ACTIVE_WINDOW", "WINDOW");
    char text[96];
    std::snprintf(text, sizeof text, "focus on 0x%lx, active 0x%lx", focus,
                  active.empty() ? 0ul : active[0]);
    return text;
}

void Desk::SetFocus(unsigned long window) {
    // If the window later stops being viewable, the focus falls back to PointerRoot, which
    // HasFocus takes as no window.
    XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
    XSync(m_display, False);
}

void Desk::MoveTo(Point p) {
    XTestFakeMotionEvent(m_display, -1, p.x, p.y, CurrentTime);
    XSync(m_display, False);
}

void Desk::Button(bool down) {
    XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime);
    XSync(m_display, False);
}

void Desk::Click(Point p) {
    MoveTo(p);
    Button(true);
    Button(false);
}

// Lets go in the reverse order of pressing: "a" with Control_L and Shift_L goes Control, Shift, a
// down, then a, Shift, Control up. Only a keycode is sent, so a capital letter needs Shift among
// the held keys.
bool Desk::Key(const std::string& keysym, const std::vector<std::string>& held) {
    Display* d = m_display;
    auto code = [&](const std::string& name) {
        return XKeysymToKeycode(d, XStringToKeysym(name.c_str()));
    };
    std::vector<KeyCode> mods;
    for (const std::string& h : held)
        mods.push_back(code(h));
    const KeyCode key = code(keysym);
    // The names are all checked before the first press, so a false return leaves no modifier down.
    // An unknown name becomes NoSymbol, whose keycode is 0.
    if (key == 0 || std::count(mods.begin(), mods.end(), 0)) return false;
    for (KeyCode m : mods)
        XTestFakeKeyEvent(d, m, True, CurrentTime);
    XTestFakeKeyEvent(d, key, True, CurrentTime);
    XTestFakeKeyEvent(d, key, False, CurrentTime);
    for (auto m = mods.rbegin(); m != mods.rend(); ++m)
        XTestFakeKeyEvent(d, *m, False, CurrentTime);
    XSync(d, False);
    return true;
}

// Half a key press: after a call with down true, the key stays down in the server until a call
// with false.
bool Desk::Hold(const std::string& keysym, bool down) {
    const KeyCode key = XKeysymToKeycode(m_display, XStringToKeysym(keysym.c_str()));
    if (key == 0) return false;
    XTestFakeKeyEvent(m_display, key, down ? True : False, CurrentTime);
    XSync(m_display, False);
    return true;
}

void Desk::RequestClose(unsigned long window) {
    // From a pager (source 2), which window managers obey at once.
    SendClientMessage(DefaultRootWindow(m_display),
                      SubstructureRedirectMask | SubstructureNotifyMask, window,
                      "_NET_CLOSE_WINDOW", {CurrentTime, 2});
}

// Goes straight to the window with an empty mask, which the server delivers to the client that
// created it. RequestClose goes by way of the root and needs a window manager to act on it.
void Desk::SendDeleteWindow(unsigned long window) {
    SendClientMessage(window, NoEventMask, window, "WM_PROTOCOLS",
                      {static_cast<long>(Intern("WM_DELETE_WINDOW")), CurrentTime});
}

void Desk::SendClientMessage(unsigned long to, long mask, unsigned long window, const char* type,
                             const std::vector<long>& data) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = Intern(type);
    e.xclient.format = 32;
    // A message of format 32 has room for five longs; later ones are dropped.
    for (size_t i = 0; i < data.size() && i < 5; ++i)
        e.xclient.data.l[i] = data[i];
    XSendEvent(m_display, to, False, mask, &e);
    XSync(m_display, False);
}

}  // namespace xdesk
