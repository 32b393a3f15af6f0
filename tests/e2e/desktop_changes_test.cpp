// The desktop changing under the running program: a monitor unplugged, the screen's scale
// changed. The program runs on and takes presses as before; its next start opens on screen,
// centred on what is there then, at the scale of then.
#include <gtest/gtest.h>

#include "tests/e2e/simulator.h"

namespace e2e {
namespace {

class DesktopChangeTest : public testing::TestWithParam<BackendCase> {
protected:
    // The window takes a press and ends cleanly with Escape.
    void StillWorks(Simulator& sim) {
        sim.Click(AtScale(kUpMark));
        EXPECT_TRUE(ShowsWindowAtScale(sim, {kUpMark})) << "a press after the change";
        ASSERT_TRUE(HasFocus(sim.TheDesk(), sim.Window()));
        ASSERT_TRUE(sim.TheDesk().Key("Escape"));
        ASSERT_TRUE(sim.WaitForExit());
        EXPECT_TRUE(sim.EndedCleanly());
    }
    Point AtScale(Point p) const { return {p.x * scale, p.y * scale}; }
    testing::AssertionResult ShowsWindowAtScale(Simulator& sim, const std::vector<Point>& clicks) {
        return ShowsScaledWindow(sim, PredictedWindow(GetParam(), clicks, scale),
                                 Scaled(Outline(), scale), "the window");
    }
    std::string StartDesk(Desk& desk) {
        return GetParam().windowManager ? desk.Start() : desk.StartBare();
    }

    int scale = 1;
};

// The primary monitor, on the right, unplugged while the window is on it.
TEST_P(DesktopChangeTest, AMonitorUnpluggedUnderTheWindow) {
    if (const char* why = GetParam().foreignWorkArea) GTEST_SKIP() << why;
    Desk desk;
    desk.SetScreen({{3840, 1080}, {{{0, 0, 1920, 1080}, false}, {{1920, 0, 1920, 1080}, true}}});
    ASSERT_EQ(StartDesk(desk), "");
    {
        Simulator sim(desk, GetParam());
        ASSERT_TRUE(sim.WaitForWindow());
        ASSERT_EQ(sim.Origin(), (Point{2593, 370}));
        desk.Unplug(1);
        StillWorks(sim);
    }
    // The next start: on the monitor that is left.
    Simulator next(desk, GetParam());
    ASSERT_TRUE(next.WaitForWindow());
    EXPECT_EQ(next.Origin(), (Point{673, 370}));
    StillWorks(next);
}

// Xft.dpi goes from 96 to 192 while the program runs: it runs on at the scale it started with;
// the next start is at 2.
TEST_P(DesktopChangeTest, TheScaleChangedWhileItRuns) {
    if (const char* why = GetParam().ownScale) GTEST_SKIP() << why;
    Desk desk;
    desk.SetScreen({{3840, 2160}, {}});
    ASSERT_EQ(StartDesk(desk), "");
    desk.SetResources("Xft.dpi:\t96\n");
    {
        Simulator sim(desk, GetParam());
        ASSERT_TRUE(sim.WaitForWindow());
        EXPECT_EQ(desk.Size(sim.Window()), (Point{575, 340}));
        desk.SetResources("Xft.dpi:\t192\n");
        StillWorks(sim);
    }
    scale = 2;
    Simulator next(desk, GetParam());
    ASSERT_TRUE(next.WaitForWindow());
    EXPECT_EQ(desk.Size(next.Window()), (Point{1150, 680}));
    EXPECT_EQ(next.Origin(), (Point{1345, 740}));
    StillWorks(next);
}

INSTANTIATE_TEST_SUITE_P(Backends, DesktopChangeTest, testing::ValuesIn(Backends()), BackendName());

}  // namespace
}  // namespace e2e
