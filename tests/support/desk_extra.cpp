// The desk's rarer doings: clicks in quick succession, and moving another program's window.
#include "tests/support/desk.h"

// After the desk's header: the X headers define None, Bool and Status, which would break it.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <thread>

namespace xdesk {

void Desk::ClickAll(const std::vector<Point>& points, std::chrono::microseconds gap) {
    for (const Point& p : points) {
        XTestFakeMotionEvent(m_display, -1, p.x, p.y, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        if (gap.count() > 0) {
            XSync(m_display, False);
            std::this_thread::sleep_for(gap);
        }
    }
    XSync(m_display, False);
}

void Desk::MoveWindow(unsigned long window, Point topLeft) {
    XMoveWindow(m_display, window, topLeft.x, topLeft.y);
    XSync(m_display, False);
}

}  // namespace xdesk
