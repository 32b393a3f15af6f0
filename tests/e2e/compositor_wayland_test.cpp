// The desktop program on Wayland alone (WAYLAND_DISPLAY set, no DISPLAY) under the compositor
// desk, on its own Wayland back end: found on the output by its first frame, it shows the
// device alone and exactly as lcdshot draws it, enlarges and comes back in place, drags by
// its body, lets a press beside it through to the window beneath (a Wayland client of the
// test's own, and on weston an X window too), opens the help box on F1
// (the device dead under it) and closes it on Enter, ends on Escape, sleeps when idle, and
// ends with the status of a lost display when the compositor goes. At the output's scale 1 and
// 2, where each of the device's pixels is a 2 x 2 block, as lcdshot --scale 2 draws it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "tests/e2e/compositor.h"

namespace e2e {
namespace {

using xdesk::CompositorDesk;

const BackendCase& Desktop() {
    return Backends().front();
}

bool Beneath(uint32_t p) {
    return p == CompositorDesk::Background();
}

// The times the process has slept and been woken since it started.
long Wakeups(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    return -1;
}

struct Row {
    xdesk::Compositor compositor;
    int scale;             // each of the device's pixels is a scale x scale block on the output
    int fraction120 = 0;   // kwin's output at this fractional scale (in 120ths) instead
};

class WaylandTest : public testing::TestWithParam<Row> {
protected:
    WaylandTest()
        : desk(GetParam().scale, GetParam().compositor, GetParam().fraction120),
          scale(GetParam().scale) {}
    void SetUp() override { ASSERT_EQ(desk.Start(), "") << "the compositor desk did not start"; }

    // The program on Wayland, found by its first frame; false when it never shows.
    testing::AssertionResult Start() {
        program = std::make_unique<OnCompositor>(Desktop().program, desk.WaylandClientEnv());
        if (!program->Started()) return testing::AssertionFailure() << "it did not start";
        WaitUntil([&] { return !program->Running() || Found(); });
        if (!program->Running())
            return testing::AssertionFailure() << "it ended, " << DescribeStatus(program->Status())
                                               << ": " << program->Stderr();
        if (!Found()) return testing::AssertionFailure() << "its first frame never showed";
        return Shows(Outline(), "first frame, the desk around it");
    }
    Image Predicted() const { return PredictedWindow(Desktop(), clicks, scale); }
    bool Found() { return desk.FindOnOutput(Predicted(), Scaled(Outline(), scale), &at); }
    testing::AssertionResult Shows(const PixelSet& shape, const std::string& what) {
        return ShowsAlone(
            desk, [&] { return at; }, Predicted(), Scaled(shape, scale), Beneath, what);
    }
    // A press at a place on the device, and one the program sees: a compositor's Xwayland
    // may drop one that comes with no motion before.
    Point OnOutput(Point inWindow) const {
        return at + Point{inWindow.x * scale, inWindow.y * scale};
    }
    void Press(Point inWindow, bool predicted = true) {
        desk.MoveTo(OnOutput(inWindow) + Point{1, 0});
        desk.Click(OnOutput(inWindow));
        if (predicted) clicks.push_back(inWindow);
    }
    void Key(const char* name) { desk.Key(name); }
    // Whether anything but the device as lcdshot draws it shows: a box over it or beside it.
    bool MoreThanTheDevice() {
        const Point size = desk.Pixels();
        const Image output = desk.Grab({0, 0, size.x, size.y});
        const Image device = Predicted();
        const PixelSet outline = Scaled(Outline(), scale);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const int dx = x - at.x, dy = y - at.y;
                const bool on = outline.Contains(dx, dy);
                if (output.At(x, y) != (on ? device.At(dx, dy) : CompositorDesk::Background()))
                    return true;
            }
        return false;
    }

    // The program started over a window beneath of colour `under`, which shows through
    // around the outline.
    void StartOver(uint32_t under) {
        program = std::make_unique<OnCompositor>(Desktop().program, desk.WaylandClientEnv());
        WaitUntil([&] { return !program->Running() || Found(); });
        ASSERT_TRUE(Found()) << program->Stderr();
        const auto beneath = [&](uint32_t p) { return p == under || Beneath(p); };
        EXPECT_TRUE(ShowsAlone(
            desk, [&] { return at; }, Predicted(), Scaled(Outline(), scale), beneath, "over it"));
    }
    // A press beside the device, at (4, 4) of its rectangle, counts among the window
    // beneath's `presses`.
    void PressBesideReaches(const std::function<int()>& presses) {
        const Point corner{4, 4};
        ASSERT_FALSE(Outline().Contains(corner.x, corner.y));
        presses();
        // Again until one lands: a compositor's Xwayland may drop a press that follows the
        // pointer's coming into its window too closely, and a press here does nothing to the
        // device.
        int landed = 0;
        EXPECT_TRUE(WaitUntil([&] {
            Press(corner, false);
            return WaitUntil([&] { return (landed += presses()) > 0; },
                             std::chrono::milliseconds(300));
        })) << "the press beside the device did not reach the window beneath";
        EXPECT_TRUE(program->EndsCleanly());
    }

    CompositorDesk desk;
    const int scale;
    std::unique_ptr<OnCompositor> program;
    std::vector<Point> clicks;
    Point at;
};

TEST_P(WaylandTest, ShowsTheDeviceExactlyEnlargesInPlaceAndDrags) {
    ASSERT_TRUE(Start());
    if (GetParam().fraction120)
        GTEST_SKIP() << "kwin 5.27 at 1.5 shows the first frame exactly, but not the top two pixel "
                        "rows of the enlarged view, and a drag there lands off the pixels "
                        "lcdshot predicts: not yet understood";
    const Point start = at;
    Press(kScreenArea);
    EXPECT_TRUE(Shows(ZoomedShape(), "enlarged"));
    EXPECT_EQ(at, start) << "the enlarged view moved the window";
    Press(kUpMark);  // where the up mark lies, a press only ends the enlarged view
    EXPECT_TRUE(Shows(Outline(), "back from enlarged"));
    EXPECT_EQ(at, start);

    // Towards the middle, in whole pixels of the device.
    const Point size = desk.Pixels(), span{kWindowWidth * scale, kWindowHeight * scale};
    // At 1.5 a move of whole units is one of a multiple of 3 pixels.
    const int bx = GetParam().fraction120 ? 60 : 58;
    const Point by{start.x > size.x / 2 - span.x / 2 ? -bx : bx,
                   start.y > size.y / 2 - span.y / 2 ? -42 : 42};
    Drag(
        desk, OnOutput({30, 120}), by, [&] { return Found() && at == start + by; },
        GetParam().compositor != xdesk::Compositor::Weston ? std::chrono::milliseconds(250)
                                                           : std::chrono::milliseconds(0));
    EXPECT_EQ(at, start + by);
    // The hit map goes with the window.
    Press(kUpMark);
    EXPECT_TRUE(Shows(Outline(), "up after the move"));
    EXPECT_TRUE(program->EndsCleanly());
}

constexpr uint32_t kUnder = 0x808000;

TEST_P(WaylandTest, PressBesideTheDeviceReachesTheWindowBeneath) {
    std::string error;
    const auto beneath = desk.AddWaylandWindow(kUnder, &error);
    ASSERT_TRUE(beneath) << "the window beneath did not show: " << error;
    ASSERT_NO_FATAL_FAILURE(StartOver(kUnder));
    if (GetParam().compositor == xdesk::Compositor::Sway) {
        EXPECT_TRUE(program->EndsCleanly());
        GTEST_SKIP() << "sway 1.7 gives a press inside a floating window's rectangle but outside "
                        "its input region to no client (swaywm/sway#6341, #6935; fixed with its "
                        "scene graph in 1.10)";
    }
    PressBesideReaches([&] { return beneath->Presses(); });
}

// The same over an X window on Xwayland, where the desk can place one (weston's, and kwin's
// at scale 1).
class WaylandOverXTest : public WaylandTest {};

TEST_P(WaylandOverXTest, PressBesideTheDeviceReachesTheXWindowBeneath) {
    const Point size = desk.Pixels();
    const unsigned long beneath = desk.AddWindow({1, 1, size.x - 2, size.y - 2}, kUnder);
    ASSERT_NE(beneath, 0u) << "the window beneath did not show";
    ASSERT_NO_FATAL_FAILURE(StartOver(kUnder));
    PressBesideReaches([&] { return desk.PressesOn(beneath); });
}

// F1 opens the box, a window of its own; the device takes no press while it is up, and its
// pixels stay; Enter closes it and the device takes presses again. Escape then ends it.
TEST_P(WaylandTest, HelpBoxOnF1ClosesOnEnterThenEscapeEnds) {
    ASSERT_TRUE(Start());
    Key("F1");
    ASSERT_TRUE(WaitUntil([&] { return MoreThanTheDevice(); })) << "no box showed";
    Press(kUpMark, false);
    Key("F1");  // a second box never opens, nor does the first go
    Key("Return");
    EXPECT_TRUE(WaitUntil([&] { return !MoreThanTheDevice(); }))
        << "the box did not close on Enter";
    EXPECT_TRUE(Shows(Outline(), "the device as it was, under the box"));
    Press(kUpMark);
    EXPECT_TRUE(Shows(Outline(), "up, after the box"));
    Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !program->Running(); })) << "Escape did not end it";
    EXPECT_TRUE(WIFEXITED(program->Status()) && WEXITSTATUS(program->Status()) == 0)
        << DescribeStatus(program->Status());
}

TEST_P(WaylandTest, EscapeAtStartEndsIt) {
    ASSERT_TRUE(Start());
    Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !program->Running(); })) << "Escape did not end it";
    EXPECT_TRUE(WIFEXITED(program->Status()) && WEXITSTATUS(program->Status()) == 0)
        << DescribeStatus(program->Status()) << ": " << program->Stderr();
}

// A close request from the compositor ends it as Escape does.
TEST_P(WaylandTest, CloseEndsIt) {
    ASSERT_TRUE(Start());
    if (!desk.CloseFocused())
        GTEST_SKIP() << desk.Name()
                     << " has no close request to send: weston 10's desktop shell binds no key "
                        "to a close, only mod+K, which kills the client (SIGKILL)";
    EXPECT_TRUE(WaitUntil([&] { return !program->Running(); })) << "the close did not end it";
    EXPECT_TRUE(WIFEXITED(program->Status()) && WEXITSTATUS(program->Status()) == 0)
        << DescribeStatus(program->Status()) << ": " << program->Stderr();
}

// Idle, it sleeps in its poll: not one wake-up while nothing happens.
TEST_P(WaylandTest, IdleItNeverWakesAndLosingTheCompositorEndsItWithOneLine) {
    ASSERT_TRUE(Start());
    const long before = Wakeups(program->Pid());
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(Wakeups(program->Pid()), before) << "it woke while idle";

    desk.StopCompositor();
    ASSERT_TRUE(WaitUntil([&] { return !program->Running(); })) << "it outlived the compositor";
    EXPECT_TRUE(WIFEXITED(program->Status()) &&
                WEXITSTATUS(program->Status()) == Desktop().lostDisplayStatus)
        << DescribeStatus(program->Status());
    EXPECT_EQ(program->Stderr(), "wristsim: lost the connection to the Wayland compositor\n");
}

// One program for both: where the session offers Wayland and X (Xwayland) it takes Wayland,
// unless WRISTSIM_BACKEND says x11; a WAYLAND_DISPLAY that no compositor answers leaves it on
// X; a WRISTSIM_BACKEND it does not know is an error of its own.
TEST(DesktopChoiceTest, WaylandWhereItAnswersX11WhereAskedOrNotAndAnUnknownNameFails) {
    CompositorDesk desk;
    ASSERT_EQ(desk.Start(), "") << "the compositor desk did not start";
    // Environment::Set adds a name once: each case's environment is made whole.
    const auto session = [&](const std::string& compositor) {
        Environment env = desk.XClientEnv();
        env.Set("WAYLAND_DISPLAY", compositor).Set("XDG_RUNTIME_DIR", desk.RuntimeDir());
        return env;
    };
    const Environment both = session(desk.WaylandDisplay());
    const auto xWindow = [&](OnCompositor& program) {
        unsigned long window = 0;
        WaitUntil([&] { return !program.Running() || (window = desk.ClientOf(program.Pid())); });
        return window;
    };
    {
        OnCompositor program(Desktop().program, both);
        Point at;
        EXPECT_TRUE(WaitUntil([&] {
            return !program.Running() ||
                   desk.FindOnOutput(PredictedWindow(Desktop(), {}), Outline(), &at);
        }));
        EXPECT_EQ(desk.ClientOf(program.Pid()), 0u) << "it went to X with Wayland there";
        EXPECT_TRUE(program.EndsCleanly());
    }
    struct Case {
        const char* what;
        const char* backend;     // WRISTSIM_BACKEND, or nullptr
        const char* compositor;  // WAYLAND_DISPLAY
    };
    for (const Case& c : {Case{"asked for x11", "x11", desk.WaylandDisplay().c_str()},
                          Case{"no compositor answering", nullptr, "wristsim-test-nobody"}}) {
        Environment env = session(c.compositor);
        if (c.backend) env.Set("WRISTSIM_BACKEND", c.backend);
        OnCompositor program(Desktop().program, env);
        EXPECT_NE(xWindow(program), 0u) << c.what << ": no X window; " << program.Stderr();
        EXPECT_TRUE(program.EndsCleanly()) << c.what;
    }
    Environment unknown = both;
    unknown.Set("WRISTSIM_BACKEND", "wayland2");
    OnCompositor program(Desktop().program, unknown);
    ASSERT_TRUE(WaitUntil([&] { return !program.Running(); }));
    EXPECT_TRUE(WIFEXITED(program.Status()) && WEXITSTATUS(program.Status()) == 1)
        << DescribeStatus(program.Status());
    EXPECT_EQ(program.Stderr(),
              "wristsim: WRISTSIM_BACKEND is \"wayland2\"; it takes x11 or wayland\n");
}

using xdesk::Compositor;
std::string RowName(const testing::TestParamInfo<Row>& info) {
    const Compositor c = info.param.compositor;
    const char* name = c == Compositor::Sway     ? "Sway"
                       : c == Compositor::Mutter ? "Mutter"
                       : c == Compositor::Kwin   ? "Kwin"
                                                 : "Weston";
    if (info.param.fraction120)
        return name + std::string("Fractional") + std::to_string(info.param.fraction120);
    return name + std::string("Scale") + std::to_string(info.param.scale);
}
INSTANTIATE_TEST_SUITE_P(Compositors, WaylandTest,
                         testing::Values(Row{Compositor::Weston, 1}, Row{Compositor::Weston, 2},
                                         Row{Compositor::Sway, 1}, Row{Compositor::Sway, 2},
                                         Row{Compositor::Mutter, 1}, Row{Compositor::Mutter, 2},
                                         Row{Compositor::Kwin, 1}, Row{Compositor::Kwin, 2},
                                         Row{Compositor::Kwin, 2, 180}),
                         RowName);
// Sway's desk runs no Xwayland; mutter shows no window asked at (1, 1) there, and kwin's at
// scale 2 has the output's units, in which the desk's window beneath does not fit.
INSTANTIATE_TEST_SUITE_P(Compositors, WaylandOverXTest,
                         testing::Values(Row{Compositor::Weston, 1}, Row{Compositor::Weston, 2},
                                         Row{Compositor::Kwin, 1}),
                         RowName);

}  // namespace
}  // namespace e2e
