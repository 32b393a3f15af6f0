// The SDL program on Wayland alone (WAYLAND_DISPLAY set, no DISPLAY) under the compositor
// desk: found on the output by its first frame, as its window has no X id, it shows the
// device alone over the window beneath, a press on the LCD enlarges it, the body drags, and a
// press outside the outline lands on the window beneath.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/compositor.h"

#ifdef E2E_WRISTSIM_SDL

namespace e2e {
namespace {

using xdesk::CompositorDesk;

BackendCase Sdl() {
    for (const BackendCase& b : Backends())
        if (std::string(b.name) == "Sdl") return b;
    return {"Sdl", E2E_WRISTSIM_SDL, true, 3, true};
}

TEST(CompositorSdlTest, WaylandAloneShowsTheDeviceAlonePressesOutsideFallThroughItDrags) {
    CompositorDesk desk;
    ASSERT_EQ(desk.Start(), "") << "the compositor desk did not start";
    // A window of the desk's own under wherever weston places the program; its edge, a pixel
    // in from the output's, keeps it from being taken for a full-screen one.
    constexpr uint32_t kBeneath = 0x808000;
    const Point size = CompositorDesk::OutputSize();
    const unsigned long beneath = desk.AddWindow({1, 1, size.x - 2, size.y - 2}, kBeneath);
    ASSERT_NE(beneath, 0u) << "the window beneath did not show";
    const auto under = [](uint32_t p) {
        return p == kBeneath || p == CompositorDesk::Background();
    };

    OnCompositor program(Sdl().program, desk.WaylandClientEnv());
    ASSERT_TRUE(program.Started());
    std::vector<Point> clicks;
    Point at;
    const auto found = [&] {
        return desk.FindOnOutput(PredictedWindow(Sdl(), clicks), Outline(), &at);
    };
    WaitUntil([&] { return !program.Running() || found(); });
    ASSERT_TRUE(program.Running())
        << "it ended, " << DescribeStatus(program.Status()) << ": " << program.Stderr();
    ASSERT_TRUE(found()) << "its first frame never showed on the output";
    const auto origin = [&] { return at; };
    const auto shows = [&](const PixelSet& shape, const std::string& what) {
        return ShowsAlone(desk, origin, PredictedWindow(Sdl(), clicks), shape, under, what);
    };
    EXPECT_TRUE(shows(Outline(), "first frame, what is beneath around it"));

    desk.Click(at + kScreenArea);
    clicks.push_back(kScreenArea);
    EXPECT_TRUE(shows(ZoomedShape(), "enlarged"));
    desk.Click(at + kUpMark);  // where the up mark lies, a press only ends the enlarged view
    clicks.push_back(kUpMark);
    EXPECT_TRUE(shows(Outline(), "back from enlarged"));

    // Towards the middle of the output, wherever weston put it.
    const Point start = at;
    const Point by{start.x > size.x / 2 - kWindowWidth / 2 ? -57 : 57,
                   start.y > size.y / 2 - kWindowHeight / 2 ? -41 : 41};
    Drag(desk, start + Point{30, 120}, by, [&] { return found() && at == start + by; });
    EXPECT_EQ(at, start + by);
    EXPECT_TRUE(shows(Outline(), "moved"));

    // Last: the window beneath, pressed, may be raised over the device.
    const Point corner{4, 4};
    ASSERT_FALSE(Outline().Contains(corner.x, corner.y));
    desk.PressesOn(beneath);
    desk.Click(at + corner);
    int presses = 0;
    EXPECT_TRUE(WaitUntil([&] { return (presses += desk.PressesOn(beneath)) > 0; }))
        << "the press beside the device did not reach the window beneath";

    EXPECT_TRUE(program.EndsCleanly());
}

}  // namespace
}  // namespace e2e

#endif  // E2E_WRISTSIM_SDL
