// The window's life on a desktop, as people treat windows: minimised and restored, unmapped
// and mapped again, destroyed by another program, and a window manager that starts after the
// program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>

#include "tests/e2e/simulator.h"

namespace e2e {
namespace {

struct ViewCase {
    const char* name;
    bool zoomed;
    // Only a window manager minimises and restores.
    bool needsWindowManager = true;
};
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<ViewCase> kViews = {{"DeviceView", false}, {"EnlargedView", true}};

using MinimiseTest = SimulatorCaseTest<ViewCase>;

// What was painted while minimised (the icon) is never what shows once restored, whatever
// order the window manager tells the window of its map, its expose and its state.
TEST_P(MinimiseTest, RestoredShowsThePictureFromBefore) {
    const bool zoomed = TheCase().zoomed;
    if (zoomed) sim->Click(kScreenArea);
    const std::vector<Point> clicks =
        zoomed ? std::vector<Point>{kScreenArea} : std::vector<Point>{};
    const PixelSet shape = zoomed ? ZoomedShape() : Outline();
    const Image want = PredictedWindow(clicks);
    ASSERT_TRUE(HasShape(*sim, shape));
    ASSERT_TRUE(ShowsWindow(*sim, want, shape, "before minimising"));

    const unsigned long w = sim->Window();
    desk->Minimise(w);
    ASSERT_TRUE(WaitUntil([&] { return !desk->IsShown(w); })) << "never minimised";
    desk->Restore(w);
    ASSERT_TRUE(WaitUntil([&] { return desk->IsShown(w); })) << "never restored";
    EXPECT_TRUE(HasShape(*sim, shape));
    EXPECT_TRUE(ShowsWindow(*sim, want, shape, "restored"));
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Views, MinimiseTest, testing::ValuesIn(Pairs(kViews)), BackendName());

struct DestroyCase {
    const char* name;
    bool helpBoxUp;
    bool needsWindowManager = false;
};
void PrintTo(const DestroyCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<DestroyCase> kDestroys = {{"Idle", false}, {"WithTheHelpBoxUp", true}};

class DestroyedTest : public SimulatorCaseTest<DestroyCase> {
protected:
    void SetUp() override {
        if (const char* why = Backend().outlivesItsWindow) GTEST_SKIP() << why;
        SimulatorCaseTest<DestroyCase>::SetUp();
    }
};

// The window destroyed by another client (XDestroyWindow, as `xdotool windowclose`): the
// program ends with one line and a status of its own, and leaves no window behind.
TEST_P(DestroyedTest, TheProgramEndsWithAStatusOfItsOwn) {
    const std::string caption = Backend().AppName();
    if (TheCase().helpBoxUp) {
        ASSERT_TRUE(HasFocus(*desk, sim->Window()));
        ASSERT_TRUE(desk->Key("F1"));
        ASSERT_NE(desk->WaitForClientTitled(caption), 0u) << "no help box";
    }
    desk->Destroy(sim->Window());
    ASSERT_TRUE(sim->WaitForExit()) << "runs on without its window";
    const int status = sim->Status();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 4) << DescribeStatus(status);
    const std::string err = sim->Stderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind(caption + ": ", 0), 0u) << err;
    EXPECT_EQ(sim->Stdout(), "");
    EXPECT_TRUE(WaitUntil([&] { return desk->ClientTitled(caption) == 0; })) << "the box stays";
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyedTest, testing::ValuesIn(Pairs(kDestroys)), BackendName());

using RemapTest = SimulatorTest;

// Unmapped and mapped again by another program with no window manager running: the window
// takes the keyboard back, as no one else would give it.
TEST_P(RemapTest, TheWindowTakesTheKeyboardBack) {
    const unsigned long w = sim->Window();
    ASSERT_TRUE(HasFocus(*desk, w));
    desk->Unmap(w);
    ASSERT_TRUE(WaitUntil([&] { return !desk->IsShown(w); })) << "never unmapped";
    desk->Map(w);
    ASSERT_TRUE(WaitUntil([&] { return desk->IsShown(w); })) << "never mapped again";
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow({}), Outline(), "mapped again"));
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Backends, RemapTest, testing::ValuesIn(BackendsWithoutWindowManager()),
                         BackendName());

class LateWindowManagerTest : public testing::TestWithParam<BackendCase> {};

// Started before the window manager: once it comes, it adopts the window frameless where it
// was, and the keys reach it without a click.
TEST_P(LateWindowManagerTest, AdoptsTheWindowFramelessInPlaceWithTheKeyboard) {
    const BackendCase& backend = GetParam();
    Desk desk;
    ASSERT_EQ(desk.StartBare(), "");
    Simulator sim(desk, backend);
    ASSERT_TRUE(sim.WaitForWindow());
    ASSERT_TRUE(ShowsLcd(sim, PredictedLcd(backend, {}), "start screen"));
    const Point at = sim.Origin();

    ASSERT_EQ(desk.AddWindowManager(), "");
    const unsigned long w = sim.Window();
    ASSERT_TRUE(WaitUntil([&] {
        const auto clients = desk.Clients();
        return std::count(clients.begin(), clients.end(), w) && desk.IsShown(w);
    })) << "the window manager never took the window";
    EXPECT_TRUE(WaitUntil([&] {
        const auto extents = desk.FrameExtents(w);
        return extents.size() == 4 && std::count(extents.begin(), extents.end(), 0ul) == 4;
    })) << "framed";
    EXPECT_EQ(sim.Origin(), at);
    EXPECT_TRUE(HasShape(sim, Outline()));
    EXPECT_TRUE(ShowsWindow(sim, PredictedWindow(backend, {}), Outline(), "adopted"));
    ASSERT_TRUE(HasFocus(desk, w));
    ASSERT_TRUE(desk.Key("Escape"));
    ASSERT_TRUE(sim.WaitForExit());
    EXPECT_TRUE(sim.EndedCleanly());
}

INSTANTIATE_TEST_SUITE_P(Backends, LateWindowManagerTest,
                         testing::ValuesIn(BackendsWithoutWindowManager()), BackendName());

}  // namespace
}  // namespace e2e
