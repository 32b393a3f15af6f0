// The device window on a desktop: where it opens, the shape it has, and the enlarged view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "tests/e2e/simulator.h"

namespace e2e {
namespace {

struct PlacementCase {
    const char* name;
    Margins margins;  // the window manager's, which make the work area
    Rect workArea;
    Point origin;       // of the 575 x 340 window
    Point originShort;  // of the 575 x 314 one (the dialog font 12 high, not 13)
    // Without a window manager the work area is the whole screen, or its primary monitor.
    bool needsWindowManager = true;
    Screen screen = Screen();

    Point OriginOf(Point size) const { return size.y == kWindowHeight ? origin : originShort; }
};
// Names the case in test listings (and the ctest names made from them).
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

// The rule: left = (work left + work right) / 2 - width / 2, top likewise, truncating; a window
// sticking out past the work area's left or top edge is put onto that edge. The work area is
// the primary monitor's: on two side by side, the window is never across the seam.
const Screen kTwoMonitorsLeftPrimary{{3840, 1080},
                                     {{{0, 0, 1920, 1080}, true}, {{1920, 0, 1920, 1080}, false}}};
const Screen kTwoMonitorsRightPrimary{{3840, 1080},
                                      {{{0, 0, 1920, 1080}, false}, {{1920, 0, 1920, 1080}, true}}};
const std::vector<PlacementCase> kPlacements = {
    {"WholeScreen", {}, {0, 0, 1024, 768}, {225, 214}, {225, 227}, false},
    {"PanelBelow", {0, 0, 0, 30}, {0, 0, 1024, 738}, {225, 199}, {225, 212}},
    {"OddSumsTruncate", {41, 25, 10, 0}, {41, 25, 973, 743}, {240, 226}, {240, 239}},
    {"SmallerThanTheWindow", {0, 300, 500, 200}, {0, 300, 524, 268}, {0, 300}, {0, 300}},
    {"TwoMonitorsPrimaryLeft",
     {},
     {0, 0, 3840, 1080},
     {673, 370},
     {673, 383},
     false,
     kTwoMonitorsLeftPrimary},
    {"TwoMonitorsPrimaryRight",
     {},
     {0, 0, 3840, 1080},
     {2593, 370},
     {2593, 383},
     false,
     kTwoMonitorsRightPrimary},
    {"TwoMonitorsPanelOnTheRightOne",
     {0, 0, 0, 40},
     {0, 0, 3840, 1040},
     {2593, 350},
     {2593, 363},
     true,
     kTwoMonitorsRightPrimary},
};

class PlacementTest : public testing::TestWithParam<std::tuple<BackendCase, PlacementCase>> {};

TEST_P(PlacementTest, WindowOpensCentredOnTheWorkAreaAndActive) {
    const auto& [backend, c] = GetParam();
    if (backend.foreignWorkArea && !(c.workArea == Rect{0, 0, 1024, 768}))
        GTEST_SKIP() << backend.foreignWorkArea;
    Desk desk;
    desk.SetScreen(c.screen);
    if (backend.windowManager) {
        ASSERT_EQ(desk.Start(c.margins), "");
        ASSERT_EQ(desk.WorkArea(), c.workArea) << "the desk is not the one the case is about";
    } else {
        ASSERT_EQ(desk.StartBare(), "");
    }

    Simulator sim(desk, backend);
    ASSERT_TRUE(sim.WaitForWindow());
    EXPECT_EQ(sim.Origin(), c.OriginOf(backend.windowSize));
    EXPECT_EQ(desk.Size(sim.Window()), backend.windowSize);
    EXPECT_TRUE(HasFocus(desk, sim.Window()));
}

INSTANTIATE_TEST_SUITE_P(WorkAreas, PlacementTest, testing::ValuesIn(Pairs(kPlacements)),
                         BackendName());

using ShapeTest = SimulatorTest;

TEST_P(ShapeTest, OutlineAtStartTheEnlargedRectangleWhileZoomed) {
    ASSERT_EQ(Outline().Area(), 32998);
    ASSERT_TRUE(HasShape(*sim, Outline()));
    ASSERT_TRUE(ShowsWindow(*sim, PredictedWindow({}), Outline(), "device view"));

    sim->Click(kScreenArea);
    ASSERT_TRUE(HasShape(*sim, ZoomedShape()));
    EXPECT_EQ(desk->Shape(sim->Window(), false), std::vector<Rect>{kZoomedRect});
    if (Backend().setsInputShape) {
        EXPECT_EQ(desk->Shape(sim->Window(), true), std::vector<Rect>{kZoomedRect});
    }
    Image zoomed(kWindowWidth, kWindowHeight);
    const Image lcd4 = PredictedLcd({}).Scaled(4);
    for (int y = 0; y < lcd4.height; ++y)
        for (int x = 0; x < lcd4.width; ++x)
            zoomed.At(x, y) = lcd4.At(x, y);
    EXPECT_TRUE(ShowsWindow(*sim, zoomed, ZoomedShape(), "LCD in 4 x 4 blocks"));

    // Where the up mark lies in the device view, a press only ends the enlarged view.
    sim->Click(kUpMark);
    ASSERT_TRUE(HasShape(*sim, Outline()));
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow({}), Outline(), "start screen kept"));

    // Outside the outline but inside the rectangle: the enlarged view takes the press.
    sim->Click(kScreenArea);
    ASSERT_TRUE(HasShape(*sim, ZoomedShape()));
    sim->Click({300, 200});
    ASSERT_TRUE(HasShape(*sim, Outline()));
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow({}), Outline(), "device view again"));
    EndWithEscape();
}

// The enlarged view ends while the button is still held, so the pointer is outside the device
// when it is released; the next press, after the pointer has jumped onto the screen area (a
// tablet, a remote desktop), is to act where it is made.
TEST_P(ShapeTest, PressAfterThePointerJumpsActsWhereItIsMade) {
    sim->Click(kScreenArea);
    ASSERT_TRUE(HasShape(*sim, ZoomedShape()));
    desk->MoveTo(sim->ToScreen({300, 200}));
    desk->Button(true);
    ASSERT_TRUE(HasShape(*sim, Outline()));
    desk->Button(false);
    sim->Click(kScreenArea);
    EXPECT_TRUE(HasShape(*sim, ZoomedShape()));
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Backends, ShapeTest, testing::ValuesIn(Backends()), BackendName());

using IconTest = SimulatorTest;

// The application icon as the window manager gets it: the 32 x 32 image with its
// transparency, clear corners around an opaque device.
TEST_P(IconTest, TheWindowCarriesTheApplicationIcon) {
    const std::vector<Image> icons = desk->Icons(sim->Window());
    const auto icon = std::find_if(icons.begin(), icons.end(),
                                   [](const Image& i) { return i.width == 32 && i.height == 32; });
    ASSERT_NE(icon, icons.end()) << "no 32 x 32 icon among " << icons.size();
    for (Point corner : {Point{0, 0}, Point{31, 0}, Point{0, 31}, Point{31, 31}})
        EXPECT_EQ(icon->At(corner.x, corner.y) >> 24, 0u) << "at " << corner;
    EXPECT_EQ(icon->At(16, 16) >> 24, 0xFFu);
    EndWithEscape();
}

// The converter keeps its name on the desktop, as every application has its own (the
// stopwatch's in ticking_test.cpp). Wine classes a window by the executable.
TEST_P(IconTest, TheConvertersWindowIsClassedWristsim) {
    if (std::string(GetParam().name).rfind("Wine", 0) == 0) GTEST_SKIP() << "Wine's own class";
    const std::pair<std::string, std::string> wristsim{"wristsim", "wristsim"};
    EXPECT_EQ(desk->WmClass(sim->Window()), wristsim);
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Backends, IconTest, testing::ValuesIn(Backends()), BackendName());

}  // namespace
}  // namespace e2e
