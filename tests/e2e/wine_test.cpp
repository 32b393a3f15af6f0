// The Windows build under Wine, end to end: the user at a desk with a window manager, the
// program's real Win32 window, read back from the X server.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/wine_simulator.h"

namespace wine_e2e {
namespace {

void Pause() {
    // Wine and the window manager take each pointer event in its own turn: one call that
    // presses, moves and releases at once can leave the window manager stuck in a move.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

using WineWindowTest = WineTest;

// Centred on the work area by the rule: (0 + 1024) / 2 - 575 / 2 and (0 + 768) / 2 - 314 / 2.
TEST_F(WineWindowTest, OpensCentredShapedToTheOutlineAndActive) {
    EXPECT_EQ(sim->Origin(), (Point{225, 227}));
    EXPECT_EQ(desk->Size(sim->Window()), kWindowSize);
    ASSERT_EQ(Outline().Area(), 32998);
    EXPECT_TRUE(HasShape(*desk, sim->Window(), Outline()));
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow({}), Outline(), "device view"));
    EXPECT_TRUE(WaitUntil([&] { return desk->HasFocus(sim->Window()); }));
    // The application icon, the 32 x 32 image, with its transparency: clear corners around an
    // opaque device.
    const std::vector<Image> icons = WindowIcons(*desk, sim->Window());
    ASSERT_FALSE(icons.empty());
    EXPECT_EQ(icons[0].width, 32);
    EXPECT_EQ(icons[0].height, 32);
    EXPECT_EQ(icons[0].At(0, 0) >> 24, 0u);
    EXPECT_EQ(icons[0].At(16, 16) >> 24, 0xFFu);
    EndWithEscape();
}

TEST_F(WineWindowTest, JoystickPressesChangeTheLcdAsLcdshotPredicts) {
    const Point origin = sim->Origin();
    std::vector<Point> clicks;
    for (Point mark : {kUpMark, kLeftMark, kRightMark, kDownMark}) {
        clicks.push_back(mark);
        const Image want = PredictedLcd(clicks);
        ASSERT_NE(want, PredictedLcd(std::vector<Point>(clicks.begin(), clicks.end() - 1)));
        sim->Click(mark);
        ASSERT_TRUE(ShowsLcd(*sim, want, "after " + std::to_string(clicks.size()) + " presses"));
        EXPECT_EQ(sim->Origin(), origin);
    }
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow(clicks), Outline(), "whole window"));
    EndWithEscape();
}

TEST_F(WineWindowTest, TheScreenAreaZoomsFourTimesAndAnyPressComesBack) {
    sim->Click(kScreenArea);
    ASSERT_TRUE(HasShape(*desk, sim->Window(), ZoomedShape()));
    EXPECT_EQ(desk->Shape(sim->Window(), false), std::vector<Rect>{kZoomedRect});
    Image zoomed(kWindowSize.x, kWindowSize.y);
    const Image lcd4 = PredictedLcd({}).Scaled(4);
    for (int y = 0; y < lcd4.height; ++y)
        for (int x = 0; x < lcd4.width; ++x)
            zoomed.At(x, y) = lcd4.At(x, y);
    EXPECT_TRUE(ShowsWindow(*sim, zoomed, ZoomedShape(), "LCD in 4 x 4 blocks"));
    EXPECT_EQ(CursorAt(*desk, sim->ToScreen({300, 200})), "left_ptr");

    // Where the up mark lies in the device view, a press only ends the enlarged view.
    sim->Click(kUpMark);
    ASSERT_TRUE(HasShape(*desk, sim->Window(), Outline()));
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow({}), Outline(), "start screen kept"));
    EndWithEscape();
}

TEST_F(WineWindowTest, ThePointerIsTheFourWayArrowOverTheBodyOnlyAndTheBodyDrags) {
    const Point start = sim->Origin();
    const Point knob = sim->ToScreen(kKnobCentre);
    EXPECT_TRUE(WaitUntil([&] { return CursorAt(*desk, knob) == "fleur"; }));
    EXPECT_TRUE(WaitUntil([&] { return CursorAt(*desk, sim->ToScreen(kUpMark)) == "left_ptr"; }));
    EXPECT_TRUE(WaitUntil([&] { return CursorAt(*desk, sim->ToScreen({30, 120})) == "fleur"; }));

    // The system's own move of the window: press on the body, move in steps, release.
    const Point by{-83, -62};
    desk->MoveTo(knob);
    Pause();
    desk->Button(true);
    Pause();
    for (int i = 1; i <= 5; ++i) {
        desk->MoveTo(knob + Point{by.x * i / 5, by.y * i / 5});
        Pause();
    }
    EXPECT_TRUE(WaitUntil([&] { return sim->Origin() == start + by; }));
    desk->Button(false);
    Pause();
    EXPECT_EQ(sim->Origin(), start + by);
    EXPECT_TRUE(HasShape(*desk, sim->Window(), Outline()));
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow({}), Outline(), "moved, unchanged"));
    // The hit map goes with the window.
    sim->Click(kUpMark);
    EXPECT_TRUE(ShowsLcd(*sim, PredictedLcd({kUpMark}), "up after the move"));
    EndWithEscape();
}

struct EndCase {
    const char* name;
    const char* keysym;  // nullptr: the window manager's close request
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class WineEndTest : public WineTest, public testing::WithParamInterface<EndCase> {};

TEST_P(WineEndTest, EndsTheProgram) {
    if (GetParam().keysym) {
        ASSERT_TRUE(desk->Key(GetParam().keysym));
    } else {
        desk->RequestClose(sim->Window());
    }
    ASSERT_TRUE(sim->WaitForExit());
    EXPECT_TRUE(sim->EndedWithStatus(0));
}

INSTANTIATE_TEST_SUITE_P(Ways, WineEndTest,
                         testing::Values(EndCase{"Enter", "Return"}, EndCase{"Escape", "Escape"},
                                         EndCase{"CloseRequest", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// No help file ships: the help engine is not started and the framework's message shows, in
// the platform's box captioned with the application's name; the program goes on.
TEST_F(WineWindowTest, F1ShowsTheBoxAndTheProgramGoesOn) {
    ASSERT_TRUE(desk->Key("F1", {"Shift_L"}));  // nothing: F1 with Shift held
    ASSERT_TRUE(desk->Key("F1"));
    const unsigned long box = desk->WaitForClientTitled("wristsim");
    ASSERT_NE(box, 0u) << "no box titled wristsim";
    EXPECT_TRUE(sim->Running());
    int boxes = 0;
    for (unsigned long w : desk->Clients())
        if (w != sim->Window() && desk->IsShown(w)) ++boxes;
    EXPECT_EQ(boxes, 1) << "one box: F1 with Shift asks for nothing";

    desk->SetFocus(box);
    ASSERT_TRUE(WaitUntil([&] { return desk->HasFocus(box); }));
    ASSERT_TRUE(desk->Key("Return"));
    EXPECT_TRUE(WaitUntil([&] { return !desk->IsShown(box); }));
    EXPECT_TRUE(sim->Running());
    sim->Click(kUpMark);
    EXPECT_TRUE(ShowsLcd(*sim, PredictedLcd({kUpMark}), "after the box"));
    desk->SetFocus(sim->Window());
    EndWithEscape();
}

}  // namespace
}  // namespace wine_e2e
