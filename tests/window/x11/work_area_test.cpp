// The primary monitor's work area from what a window manager publishes: per-monitor areas
// first, else the desktop's one area, always within the monitor; and which monitor that is,
// read back from private X servers divided into monitors.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/desk.h"

// After the desk's header: the X headers define Status, which would break it.
#include "platform/window/xlib/xlib.h"

namespace {

// Found by plain lookup in this file only: EXPECT_EQ, whose templates search native for the
// operator, would not see it, hence EXPECT_TRUE(got == c.want).
bool operator==(const native::Rect& a, const native::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// native::Rect holds edges, so kLeft ends at 1920 where kRight begins. An area counts for a
// monitor only where the two overlap: kRight as the desktop's area merely touches kLeft, which
// leaves nothing, and the whole monitor is the answer. In the fourth case the one area listed lies
// on the left monitor, so the right one falls back to the desktop's, cut to start at x 1920.
TEST(WorkAreaOnMonitor, PerMonitorAreasFirstThenTheDesktopsWithinTheMonitor) {
    constexpr native::Rect kLeft{0, 0, 1920, 1080}, kRight{1920, 0, 3840, 1080};
    constexpr native::Rect kDesktop{0, 0, 3840, 1040};  // a panel along the bottom of both
    struct Case {
        const char* what;
        native::Rect monitor;
        std::vector<native::Rect> perMonitor;
        const native::Rect* desktop;
        native::Rect want;
    } cases[] = {
        {"nothing published", kRight, {}, nullptr, kRight},
        {"the desktop's area, cut to the monitor", kRight, {}, &kDesktop, {1920, 0, 3840, 1040}},
        {"the area of this monitor among the others",
         kRight,
         {{60, 0, 1920, 1080}, {1920, 30, 3840, 1080}},
         &kDesktop,
         {1920, 30, 3840, 1080}},
        {"per-monitor areas of other monitors only",
         kRight,
         {{60, 0, 1920, 1080}},
         &kDesktop,
         {1920, 0, 3840, 1040}},
        {"a desktop area beside the monitor", kLeft, {}, &kRight, kLeft},
        {"an area over the monitor's edge is cut",
         kLeft,
         {{-100, -100, 1000, 500}},
         nullptr,
         {0, 0, 1000, 500}},
    };
    for (const Case& c : cases) {
        const native::Rect got = xlib::WorkAreaOnMonitor(c.monitor, c.perMonitor, c.desktop);
        EXPECT_TRUE(got == c.want) << c.what << ": " << got.left << "," << got.top << " - "
                                   << got.right << "," << got.bottom;
    }
}

// With none primary, the right monitor is listed first, so the expected answer shows that the
// order of the list decides and not the position.
TEST(PrimaryMonitor, ThePrimaryElseTheFirstElseTheScreen) {
    constexpr native::Rect kLeft{0, 0, 1920, 1080}, kRight{1920, 0, 3840, 1080};
    // xdesk::Rect takes a width and a height where native::Rect takes edges: 1920 + 1920 makes the
    // right edge 3840.
    constexpr xdesk::Rect kLeftArea{0, 0, 1920, 1080}, kRightArea{1920, 0, 1920, 1080};
    struct Case {
        const char* what;
        xdesk::Screen screen;
        native::Rect want;
    } cases[] = {
        {"primary left", {{3840, 1080}, {{kLeftArea, true}, {kRightArea, false}}}, kLeft},
        {"primary right", {{3840, 1080}, {{kLeftArea, false}, {kRightArea, true}}}, kRight},
        {"none primary", {{3840, 1080}, {{kRightArea, false}, {kLeftArea, false}}}, kRight},
        {"the server's own monitor", {{3840, 1080}, {}}, {0, 0, 3840, 1080}},
    };
    for (const Case& c : cases) {
        xdesk::Desk desk;
        // The screen is laid out before the server starts, and each case has a server of its own,
        // so none inherits the monitors of another.
        desk.SetScreen(c.screen);
        ASSERT_EQ(desk.StartBare(), "") << c.what;
        Display* display = XOpenDisplay(desk.DisplayName().c_str());
        ASSERT_NE(display, nullptr) << c.what;
        const native::Rect got = xlib::PrimaryMonitor(display);
        XCloseDisplay(display);
        EXPECT_TRUE(got == c.want) << c.what << ": " << got.left << "," << got.top << " - "
                                   << got.right << "," << got.bottom;
    }
}

}  // namespace
