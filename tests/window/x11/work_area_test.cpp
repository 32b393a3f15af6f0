// The primary monitor's work area from what a window manager publishes: per-monitor areas
// first, else the desktop's one area, always within the monitor; and which monitor that is,
// read back from private X servers divided into monitors.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/desk.h"

// After the desk's header: the X headers define Status, which would break it.
#include <X11/Xatom.h>

#include "platform/window/xlib/batch.h"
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

// What a window manager publishes, read anew at each call as the user changes desktops:
// the current desktop's per-monitor areas where there are some, else its one area.
TEST(WorkArea, TheCurrentDesktopsAsTheUserChangesThem) {
    xdesk::Desk desk;
    desk.SetScreen({{1000, 800}, {}});
    ASSERT_EQ(desk.StartBare(), "");
    Display* display = XOpenDisplay(desk.DisplayName().c_str());
    ASSERT_NE(display, nullptr);
    xlib::Atoms atoms;
    xlib::InternAtoms(display, &atoms);
    const Window root = DefaultRootWindow(display);
    auto set = [&](Atom property, std::vector<long> values) {
        XChangeProperty(display, root, property, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values.data()),
                        static_cast<int>(values.size()));
    };
    // Two desktops' areas; per-monitor ones on the second only.
    set(atoms[xlib::atom::kNetWorkArea], {0, 30, 1000, 770, 0, 0, 900, 800});
    set(XInternAtom(display, "_GTK_WORKAREAS_D1", False), {100, 100, 500, 400});
    struct Step {
        long desktop;
        native::Rect want;
    } steps[] = {{0, {0, 30, 1000, 800}},
                 {1, {100, 100, 600, 500}},
                 {1, {100, 100, 600, 500}},
                 {0, {0, 30, 1000, 800}},
                 {5, {0, 0, 1000, 800}}};  // a desktop the window manager lists no area for
    for (const Step& step : steps) {
        set(atoms[xlib::atom::kNetCurrentDesktop], {step.desktop});
        const native::Rect got = xlib::WorkArea(display, atoms, true);
        EXPECT_TRUE(got == step.want) << "desktop " << step.desktop << ": " << got.left << ","
                                      << got.top << " - " << got.right << "," << got.bottom;
    }
    XCloseDisplay(display);
}

// The batch reads what XGetWindowProperty would, answers in whatever order the replies of
// the caller's own requests bring them, and leaves an error to the connection's handler.
TEST(PropertyBatch, EachPropertyAsCardinalsReadsItAlone) {
    xdesk::Desk desk;
    ASSERT_EQ(desk.StartBare(), "");
    Display* display = XOpenDisplay(desk.DisplayName().c_str());
    ASSERT_NE(display, nullptr);
    static int errors = 0;
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) {
        ++errors;
        return 0;
    });
    const Window root = DefaultRootWindow(display);
    auto atom = [&](const char* name) { return XInternAtom(display, name, False); };
    const Atom list = atom("TEST_LIST"), typed = atom("TEST_ATOMS"), bytes = atom("TEST_BYTES"),
               absent = atom("TEST_ABSENT");
    const long values[] = {7, -1, 1920, 0};
    XChangeProperty(display, root, list, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), 4);
    XChangeProperty(display, root, typed, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), 1);
    XChangeProperty(display, root, bytes, XA_CARDINAL, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>("abcd"), 4);
    XSync(display, False);
    errors = 0;

    std::vector<unsigned long> got[6];
    {
        xlib::PropertyBatch batch(display);
        batch.Cardinals(root, list, XA_CARDINAL, &got[0]);
        batch.Cardinals(root, typed, XA_CARDINAL, &got[1]);
        batch.Cardinals(root, bytes, XA_CARDINAL, &got[2]);
        batch.Cardinals(root, absent, XA_CARDINAL, &got[3]);
        batch.Cardinals(0x7FFFFFF, list, XA_CARDINAL, &got[4]);  // no such window
        // A request of the caller's that waits, answered after the batch's.
        Window r = 0;
        int x = 0, y = 0;
        unsigned w = 0, h = 0, border = 0, depth = 0;
        EXPECT_TRUE(XGetGeometry(display, root, &r, &x, &y, &w, &h, &border, &depth));
        batch.Cardinals(root, typed, XA_ATOM, &got[5]);
        batch.Wait();
    }
    // In longs, sign-extended, as Xlib hands them out.
    const std::vector<unsigned long> listed = {7, static_cast<unsigned long>(-1L), 1920, 0};
    EXPECT_EQ(got[0], listed);
    EXPECT_EQ(got[0], xlib::Cardinals(display, root, list, XA_CARDINAL));
    EXPECT_TRUE(got[1].empty()) << "another type";
    EXPECT_TRUE(got[2].empty()) << "8-bit items";
    EXPECT_TRUE(got[3].empty()) << "absent";
    EXPECT_TRUE(got[4].empty()) << "a window that is not there";
    EXPECT_EQ(got[5], std::vector<unsigned long>{7});
    EXPECT_EQ(errors, 1) << "the bad window's error, reported once";
    XSetErrorHandler(previous);
    XCloseDisplay(display);
}

// The check window is asked for anew at every call, though the one found last is guessed at:
// a window manager replaced, gone with its property left behind, or never there.
TEST(WindowManager, EachCallFindsTheOneRunningNow) {
    xdesk::Desk desk;
    ASSERT_EQ(desk.StartBare(), "");
    Display* display = XOpenDisplay(desk.DisplayName().c_str());
    ASSERT_NE(display, nullptr);
    xlib::Atoms atoms;
    xlib::InternAtoms(display, &atoms);
    const Window root = DefaultRootWindow(display);
    const Atom check = atoms[xlib::atom::kNetSupportingWmCheck];
    auto name = [&](Window on, Window named) {
        const long v = static_cast<long>(named);
        XChangeProperty(display, on, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&v), 1);
    };
    auto checkWindow = [&] {
        const Window w = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
        name(w, w);
        return w;
    };
    const Window first = checkWindow(), second = checkWindow();
    EXPECT_EQ(xlib::WindowManager(display, atoms), 0u) << "none yet";
    name(root, first);
    EXPECT_EQ(xlib::WindowManager(display, atoms), first);
    EXPECT_EQ(xlib::WindowManager(display, atoms), first) << "asked again";
    name(root, second);
    EXPECT_EQ(xlib::WindowManager(display, atoms), second) << "replaced";
    name(second, first);
    EXPECT_EQ(xlib::WindowManager(display, atoms), 0u) << "a check window naming another";
    name(second, second);
    EXPECT_EQ(xlib::WindowManager(display, atoms), second);
    XDestroyWindow(display, second);
    EXPECT_EQ(xlib::WindowManager(display, atoms), 0u) << "gone, its root property left";
    name(root, first);
    EXPECT_EQ(xlib::WindowManager(display, atoms), first) << "back";
    XCloseDisplay(display);
}

}  // namespace
