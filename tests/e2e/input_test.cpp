// The mouse on the device: the joystick marks, the side buttons and dragging by the body.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/simulator.h"

namespace e2e {
namespace {

using JoystickTest = SimulatorTest;

TEST_P(JoystickTest, EachMarkChangesTheScreenAsPredicted) {
    const Point origin = sim->Origin();
    std::vector<Point> clicks;
    for (Point mark : {kUpMark, kLeftMark, kRightMark, kDownMark, kDownMark}) {
        const Image before = PredictedLcd(clicks);
        clicks.push_back(mark);
        const std::string what = "after " + std::to_string(clicks.size()) + " presses";
        const Image after = PredictedLcd(clicks);
        ASSERT_NE(before, after) << what << ": the press should show on the LCD";

        // A second press on the same place this soon would be a double click, which does
        // nothing: the presses here are single ones.
        if (clicks.size() > 1 && clicks[clicks.size() - 2].x == mark.x &&
            clicks[clicks.size() - 2].y == mark.y)
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
        sim->Click(mark);
        ASSERT_TRUE(ShowsLcd(*sim, after, what));
        EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow(clicks), Outline(), what));
        EXPECT_EQ(sim->Origin(), origin) << what << ": the window does not move";
    }
    EndWithEscape();
}

TEST_P(JoystickTest, SideButtonsChangeNothing) {
    sim->Click(kUpperSideButton);
    sim->Click(kLowerSideButton);
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow({}), Outline(), "after the side buttons"));
    // Presses are handled in order, so once the up mark's press shows, the side buttons' have
    // been handled too: had they changed anything, this would not be the up mark's picture.
    sim->Click(kUpMark);
    ASSERT_TRUE(ShowsLcd(*sim, PredictedLcd({kUpMark}), "up after the side buttons"));
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow({kUpMark}), Outline(), "whole window"));
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Backends, JoystickTest, testing::ValuesIn(Backends()), BackendName());

using PointerTest = SimulatorTest;

// The system's four-way arrow wherever a press would drag the window, its arrow elsewhere and
// all over the enlarged view; the names are the cursor theme's.
TEST_P(PointerTest, TheFourWayArrowOverTheBodyOnly) {
    struct Place {
        Point at;
        const char* cursor;
    };
    auto shows = [&](const Place& p) {
        std::string name;
        const bool same = WaitUntil([&] {
            desk->MoveTo(sim->ToScreen(p.at));
            return (name = desk->CursorName()) == p.cursor;
        });
        return same ? testing::AssertionSuccess()
                    : testing::AssertionFailure() << "at " << p.at << " the pointer is \"" << name
                                                  << "\", not " << p.cursor;
    };
    for (const Place& p : {Place{{103, 200}, "fleur"}, Place{kUpMark, "left_ptr"},
                           Place{{30, 120}, "fleur"}, Place{kScreenArea, "left_ptr"},
                           Place{kUpperSideButton, "left_ptr"}, Place{{196, 110}, "fleur"}})
        EXPECT_TRUE(shows(p));
    sim->Click(kScreenArea);
    ASSERT_TRUE(HasShape(*sim, ZoomedShape()));
    EXPECT_TRUE(shows({{30, 120}, "left_ptr"}));
    EXPECT_TRUE(shows({{300, 200}, "left_ptr"}));
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Backends, PointerTest, testing::ValuesIn(Backends()), BackendName());

struct DragCase {
    const char* name;
    Point press;  // in the window
    Point by;
    // The window manager's move, or the program's own where there is none.
    bool needsWindowManager = false;
};
// Names the case in test listings (and the ctest names made from them).
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<DragCase> kDrags = {
    {"Case", {30, 120}, {57, 41}},
    {"KnobCentre", {103, 200}, {-83, -62}},
    {"MiddleSideButton", {196, 110}, {120, 0}},
    {"LeftSideButton", {12, 140}, {0, 95}},
};

using DragTest = SimulatorCaseTest<DragCase>;

TEST_P(DragTest, PressOnTheBodyAndMoveDragsTheWindowOnly) {
    const DragCase& c = TheCase();
    const Point start = sim->Origin();
    const Point from = sim->ToScreen(c.press), to = from + c.by;
    constexpr int kSteps = 5;
    desk->MoveTo(from);
    desk->Button(true);
    for (int i = 1; i <= kSteps; ++i)
        desk->MoveTo(from + Point{c.by.x * i / kSteps, c.by.y * i / kSteps});
    // The window manager takes the pointer over once it has the program's request to move;
    // motion before that is not the move's, so the pointer goes on moving until it follows.
    WaitUntil([&] {
        desk->MoveTo(to + Point{1, 1});
        desk->MoveTo(to);
        return WaitUntil([&] { return sim->Origin() == start + c.by; },
                         std::chrono::milliseconds(200));
    });
    desk->Button(false);
    EXPECT_EQ(sim->Origin(), start + c.by);

    EXPECT_TRUE(HasShape(*sim, Outline()));
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow({}), Outline(), "moved device view"));
    // The hit map goes with the window.
    sim->Click(kUpMark);
    EXPECT_TRUE(ShowsLcd(*sim, PredictedLcd({kUpMark}), "up after the move"));
    EXPECT_EQ(sim->Origin(), start + c.by);
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(BodyParts, DragTest, testing::ValuesIn(Pairs(kDrags)), BackendName());

// Without a window manager the back end moves the window itself while the button is held,
// the window following the pointer exactly, as the platform's system move does.
using OwnMoveTest = SimulatorTest;

TEST_P(OwnMoveTest, TheWindowFollowsThePointerExactly) {
    const Point start = sim->Origin();
    const Point from = sim->ToScreen(kDrags[0].press);
    desk->MoveTo(from);
    desk->Button(true);
    Point by;
    // Small steps, one back, and a jump of 200 pixels.
    for (Point step : {Point{10, 8}, Point{20, 16}, Point{-35, -30}, Point{-200, -200}}) {
        by = step;
        desk->MoveTo(from + by);
        EXPECT_TRUE(WaitUntil([&] { return sim->Origin() == start + by; }))
            << "by " << by << " the window is at " << sim->Origin() << ", not " << start + by;
    }
    desk->Button(false);
    // Released, the pointer moves alone.
    desk->MoveTo(from + by + Point{-50, -40});
    sim->Click(kUpMark);
    ASSERT_TRUE(ShowsLcd(*sim, PredictedLcd({kUpMark}), "up after the move"));
    EXPECT_EQ(sim->Origin(), start + by);
    EXPECT_TRUE(HasShape(*sim, Outline()));
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow({kUpMark}), Outline(), "moved device view"));
    EndWithEscape();
}

TEST_P(OwnMoveTest, AClickOnTheBodyMovesNothing) {
    const Point start = sim->Origin();
    sim->Click(kDrags[0].press);
    sim->Click(kDrags[1].press);
    sim->Click(kUpMark);
    ASSERT_TRUE(ShowsLcd(*sim, PredictedLcd({kUpMark}), "up after the clicks on the body"));
    EXPECT_EQ(sim->Origin(), start);
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Backends, OwnMoveTest, testing::ValuesIn(BackendsWithoutWindowManager()),
                         BackendName());

}  // namespace
}  // namespace e2e
