// The compositor desk's X clients on Xwayland: finding them below weston's frames, their
// place and depth, and windows of the desk's own for presses to land on.
#include "tests/support/compositor_desk.h"
#include "tests/support/own_errors.h"
#include "tests/support/x_windows.h"

// After the desk's header: the X headers define None, Bool and Status, which would break it.
#include <X11/Xutil.h>

namespace xdesk {

void CompositorDesk::Stop() {
    if (m_inner) {
        XCloseDisplay(m_inner);
        DisownErrorsOf(m_inner);
    }
    m_inner = nullptr;
    m_compositor.Stop();
}

// Weston starts Xwayland at the first connection to its display, and its window manager
// then; windows mapped before the manager owns the compositing selection would be made
// without the compositor in mind.
std::string CompositorDesk::ConnectToXwayland() {
    m_inner = XOpenDisplay(m_xName.c_str());
    if (!m_inner) return "cannot connect to Xwayland at " + m_xName;
    OwnErrorsOf(m_inner);
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(m_inner));
    const Atom selection = XInternAtom(m_inner, name.c_str(), False);
    if (!WaitUntil([&] { return XGetSelectionOwner(m_inner, selection) != None; }))
        return "no compositing manager took " + name + " on " + m_xName;
    return "";
}

bool CompositorDesk::Shown(unsigned long window) {
    return m_inner && Viewable(m_inner, window);
}

// Weston's window manager puts each client into a frame of its own, a child of the root.
unsigned long CompositorDesk::ClientOf(int pid) {
    if (!m_inner) return 0;
    for (Window top : ChildrenOf(m_inner, DefaultRootWindow(m_inner))) {
        std::vector<Window> candidates = ChildrenOf(m_inner, top);
        candidates.insert(candidates.begin(), top);
        for (Window w : candidates)
            if (PidOf(m_inner, w) == pid && Shown(w)) return w;
    }
    return 0;
}

Point CompositorDesk::Origin(unsigned long window) {
    return RootOrigin(m_inner, window);
}

Point CompositorDesk::Size(unsigned long window) {
    XWindowAttributes a{};
    XGetWindowAttributes(m_inner, window, &a);
    return {a.width, a.height};
}

int CompositorDesk::Depth(unsigned long window) {
    XWindowAttributes a{};
    return XGetWindowAttributes(m_inner, window, &a) ? a.depth : 0;
}

unsigned long CompositorDesk::AddWindow(const Rect& r, uint32_t rgb) {
    if (!m_inner) return 0;
    const Window root = DefaultRootWindow(m_inner);
    // A clear cursor of its own, as the desk's clients have from their theme.
    static const char kClear[1] = {0};
    const Pixmap clear = XCreateBitmapFromData(m_inner, root, kClear, 1, 1);
    XColor black{};
    XSetWindowAttributes a{};
    a.background_pixel = rgb;  // the screen's visual is 0x00RRGGBB
    a.event_mask = ButtonPressMask;
    a.cursor = XCreatePixmapCursor(m_inner, clear, clear, &black, &black, 0, 0);
    XFreePixmap(m_inner, clear);
    const Window w =
        XCreateWindow(m_inner, root, r.x, r.y, r.width, r.height, 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWBackPixel | CWEventMask | CWCursor, &a);
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = USPosition | PPosition;
    hints->x = r.x;
    hints->y = r.y;
    XSetWMNormalHints(m_inner, w, hints);
    XFree(hints);
    // No title bar or border, which would put the window below and beside where it asked.
    const Atom motif = XInternAtom(m_inner, "_MOTIF_WM_HINTS", False);
    const long undecorated[5] = {2, 0, 0, 0, 0};  // the decorations' flag, and none
    XChangeProperty(m_inner, w, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(undecorated), 5);
    XMapWindow(m_inner, w);
    XSync(m_inner, False);
    const bool shows = WaitUntil([&] {
        const Image centre = Grab({r.x + r.width / 2, r.y + r.height / 2, 1, 1});
        return Shown(w) && Origin(w) == Point{r.x, r.y} && centre.At(0, 0) == rgb;
    });
    return shows ? w : 0;
}

int CompositorDesk::PressesOn(unsigned long window) {
    return TakePresses(m_inner, window);
}

}  // namespace xdesk
