/*
 * Poses as a window manager over a connection of its own: the constructor makes a tiny window that
 * is never mapped and announces it on the root, and SetCardinals then writes lists of numbers
 * there. SetCardinals uses the connection without testing it, so Running must be true first.
 */
#include "tests/support/fake_wm.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace xdesk {

FakeWindowManager::FakeWindowManager(const std::string& display) {
    m_display = XOpenDisplay(display.c_str());
    if (!m_display) return;
    const Window root = DefaultRootWindow(m_display);
    m_check = XCreateSimpleWindow(m_display, root, -1, -1, 1, 1, 0, 0, 0);
    const long check = static_cast<long>(m_check);
    const Atom name = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    // The window carries the property too, pointing at itself. Clients compare the two to tell a
    // live window manager from a value left behind on the root.
    for (Window w : {root, static_cast<Window>(m_check)})
        XChangeProperty(m_display, w, name, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&check), 1);
    XSync(m_display, False);
}

FakeWindowManager::~FakeWindowManager() {
    if (!m_display) return;
    // What it wrote stays on the root, as a window manager that goes leaves it.
    XDestroyWindow(m_display, m_check);
    XCloseDisplay(m_display);
}

void FakeWindowManager::SetCardinals(const std::string& property,
                                     const std::vector<uint32_t>& values) {
    // Xlib takes 32-bit items in longs.
    std::vector<long> items(values.begin(), values.end());
    XChangeProperty(m_display, DefaultRootWindow(m_display),
                    XInternAtom(m_display, property.c_str(), False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(items.data()),
                    static_cast<int>(items.size()));
    XSync(m_display, False);
}

}  // namespace xdesk
