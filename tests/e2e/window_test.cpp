// The device window on a desktop: where it opens, the shape it has, and the enlarged view.
#include <gtest/gtest.h>

#include "tests/e2e/simulator.h"

namespace e2e {
namespace {

struct PlacementCase {
    const char* name;
    Margins margins;  // the window manager's, which make the work area
    Rect workArea;
    Point origin;
    // Without a window manager the work area is the whole screen.
    bool needsWindowManager = true;
};
// Names the case in test listings (and the ctest names made from them).
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

// The rule: left = (work left + work right) / 2 - width / 2, top likewise, truncating; a window
// sticking out past the work area's left or top edge is put onto that edge.
const std::vector<PlacementCase> kPlacements = {
    {"WholeScreen", {}, {0, 0, 1024, 768}, {225, 214}, false},
    {"PanelBelow", {0, 0, 0, 30}, {0, 0, 1024, 738}, {225, 199}},
    {"OddSumsTruncate", {41, 25, 10, 0}, {41, 25, 973, 743}, {240, 226}},
    {"SmallerThanTheWindow", {0, 300, 500, 200}, {0, 300, 524, 268}, {0, 300}},
};

class PlacementTest : public testing::TestWithParam<std::tuple<BackendCase, PlacementCase>> {};

TEST_P(PlacementTest, WindowOpensCentredOnTheWorkAreaAndActive) {
    const auto& [backend, c] = GetParam();
    Desk desk;
    if (backend.windowManager) {
        ASSERT_EQ(desk.Start(c.margins), "");
        ASSERT_EQ(desk.WorkArea(), c.workArea) << "the desk is not the one the case is about";
    } else {
        ASSERT_EQ(desk.StartBare(), "");
    }

    Simulator sim(desk, backend);
    ASSERT_TRUE(sim.WaitForWindow());
    EXPECT_EQ(sim.Origin(), c.origin);
    EXPECT_EQ(desk.Size(sim.Window()), (Point{kWindowWidth, kWindowHeight}));
    EXPECT_TRUE(HasFocus(desk, sim.Window()));
}

INSTANTIATE_TEST_SUITE_P(WorkAreas, PlacementTest, testing::ValuesIn(Pairs(kPlacements)),
                         BackendName());

using ShapeTest = SimulatorTest;

TEST_P(ShapeTest, OutlineAtStartTheEnlargedRectangleWhileZoomed) {
    ASSERT_EQ(Outline().Area(), 32998);
    ASSERT_TRUE(HasShape(*desk, sim->Window(), Outline()));
    ASSERT_TRUE(ShowsWindow(*sim, PredictedWindow({}), Outline(), "device view"));

    sim->Click(kScreenArea);
    ASSERT_TRUE(HasShape(*desk, sim->Window(), ZoomedShape()));
    EXPECT_EQ(desk->Shape(sim->Window(), false), std::vector<Rect>{kZoomedRect});
    EXPECT_EQ(desk->Shape(sim->Window(), true), std::vector<Rect>{kZoomedRect});
    Image zoomed(kWindowWidth, kWindowHeight);
    const Image lcd4 = PredictedLcd({}).Scaled(4);
    for (int y = 0; y < lcd4.height; ++y)
        for (int x = 0; x < lcd4.width; ++x)
            zoomed.At(x, y) = lcd4.At(x, y);
    EXPECT_TRUE(ShowsWindow(*sim, zoomed, ZoomedShape(), "LCD in 4 x 4 blocks"));

    // Where the up mark lies in the device view, a press only ends the enlarged view.
    sim->Click(kUpMark);
    ASSERT_TRUE(HasShape(*desk, sim->Window(), Outline()));
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow({}), Outline(), "start screen kept"));

    // Outside the outline but inside the rectangle: the enlarged view takes the press.
    sim->Click(kScreenArea);
    ASSERT_TRUE(HasShape(*desk, sim->Window(), ZoomedShape()));
    sim->Click({300, 200});
    ASSERT_TRUE(HasShape(*desk, sim->Window(), Outline()));
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow({}), Outline(), "device view again"));
    EndWithEscape();
}

// The enlarged view ends while the button is still held, so the pointer is outside the device
// when it is released; the next press, after the pointer has jumped onto the screen area (a
// tablet, a remote desktop), is to act where it is made.
TEST_P(ShapeTest, PressAfterThePointerJumpsActsWhereItIsMade) {
    sim->Click(kScreenArea);
    ASSERT_TRUE(HasShape(*desk, sim->Window(), ZoomedShape()));
    desk->MoveTo(sim->ToScreen({300, 200}));
    desk->Button(true);
    ASSERT_TRUE(HasShape(*desk, sim->Window(), Outline()));
    desk->Button(false);
    sim->Click(kScreenArea);
    EXPECT_TRUE(HasShape(*desk, sim->Window(), ZoomedShape()));
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Backends, ShapeTest, testing::ValuesIn(Backends()), BackendName());

}  // namespace
}  // namespace e2e
