// An LCD application with a timer, the kit's stopwatch, ticking in the window of every
// program: its screen changes while it runs, in the device view, in the enlarged view and
// under the help box, and stands still once it is stopped.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "tests/e2e/simulator.h"

namespace e2e {
namespace {

// Two looks at a part of the window a little apart: whether it changed meanwhile.
bool Changes(Simulator& sim, const Rect& part) {
    const Image before = sim.Picture().Crop(part);
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!(sim.Picture().Crop(part) == before)) return true;
    }
    return false;
}

class Ticking : public SimulatorFixture, public testing::WithParamInterface<BackendCase> {
protected:
    const BackendCase& Backend() const override { return m_stopwatch; }

private:
    BackendCase m_stopwatch = StopwatchOf(GetParam());
};

TEST_P(Ticking, TheStopwatchTicksInEveryViewAndUnderTheBoxThenStops) {
    sim->Click(kUpMark);
    EXPECT_TRUE(Changes(*sim, kLcdArea)) << "the device view while it runs";
    sim->Click(kScreenArea);
    ASSERT_TRUE(HasShape(*sim, ZoomedShape()));
    EXPECT_TRUE(Changes(*sim, kZoomedRect)) << "the enlarged view while it runs";
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // no double click
    sim->Click(kScreenArea);
    ASSERT_TRUE(HasShape(*sim, Outline()));

    ASSERT_TRUE(HasFocus(*desk, sim->Window()));
    ASSERT_TRUE(desk->Key("F1"));
    ASSERT_NE(desk->WaitForClientTitled("Stopwatch"), 0u) << "the help box, with the app's name";
    EXPECT_TRUE(Changes(*sim, kLcdArea)) << "under the help box";
    ASSERT_TRUE(desk->Key("Return"));

    sim->Click(kUpMark);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the click's own repaint
    EXPECT_FALSE(Changes(*sim, kLcdArea)) << "stopped";
    EndWithEscape();
}

// Each application is itself on the desktop: its window titled by its name and classed by it
// (both parts of WM_CLASS), the converter's still "wristsim"; Wine classes a window by the
// executable.
TEST_P(Ticking, TheWindowIsClassedByTheApplicationsName) {
    EXPECT_EQ(desk->ClientTitled("Stopwatch"), sim->Window()) << "titled by its name";
    if (std::string(GetParam().name).rfind("Wine", 0) == 0) GTEST_SKIP() << "Wine's own class";
    const std::pair<std::string, std::string> stopwatch{"stopwatch", "stopwatch"};
    EXPECT_EQ(desk->WmClass(sim->Window()), stopwatch);
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Programs, Ticking, testing::ValuesIn(Programs()), BackendName());

}  // namespace
}  // namespace e2e
