// Under a compositing window manager (weston, with Xwayland for X clients): the X11 program
// shows the device alone, exactly as lcdshot draws it, with the desk around it; a press on
// the LCD enlarges it, a press outside the outline lands on the window beneath, and the body
// drags. On a plain X server the window stays of the screen's own visual.
#include "tests/e2e/compositor.h"

#include <gtest/gtest.h>

#include <memory>

namespace e2e {
namespace {

using xdesk::CompositorDesk;

const BackendCase& X11() {
    return Backends().front();
}

bool Desk(uint32_t pixel) {
    return pixel == CompositorDesk::Background();
}

class CompositorTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string error = desk.Start();
        ASSERT_EQ(error, "") << "the compositor desk did not start";
    }
    // The X11 program on Xwayland, its window found there.
    void StartX11() {
        program = std::make_unique<OnCompositor>(X11().program, desk.XClientEnv());
        ASSERT_TRUE(program->Started());
        WaitUntil([&] { return !program->Running() || (window = desk.ClientOf(program->Pid())); });
        ASSERT_NE(window, 0u) << "no window; " << DescribeStatus(program->Status())
                              << ", stderr: " << program->Stderr();
        // Weston puts the window's frame in its place once it shows; until then the window
        // is at its place in the frame.
        ASSERT_TRUE(ShowsAlone({}, Outline(), "first frame", [](uint32_t) { return true; }));
    }
    testing::AssertionResult ShowsAlone(const std::vector<Point>& clicks, const PixelSet& shape,
                                        const std::string& what,
                                        const std::function<bool(uint32_t)>& beneath = Desk) {
        return e2e::ShowsAlone(
            desk, [&] { return desk.Origin(window); }, PredictedWindow(X11(), clicks), shape,
            beneath, what);
    }
    Point ToOutput(Point inWindow) { return desk.Origin(window) + inWindow; }

    CompositorDesk desk;
    std::unique_ptr<OnCompositor> program;
    unsigned long window = 0;
};

TEST_F(CompositorTest, X11ShowsTheDeviceAloneEnlargedAndBack) {
    StartX11();
    EXPECT_EQ(desk.Depth(window), 32) << "no ARGB window under a compositor";
    EXPECT_EQ(desk.Size(window), (Point{kWindowWidth, kWindowHeight}));
    const Point size = CompositorDesk::OutputSize();
    EXPECT_EQ(desk.Origin(window),
              (Point{size.x / 2 - kWindowWidth / 2, size.y / 2 - kWindowHeight / 2}));
    EXPECT_TRUE(ShowsAlone({}, Outline(), "first frame, the desk around it"));
    desk.Click(ToOutput(kScreenArea));
    EXPECT_TRUE(ShowsAlone({kScreenArea}, ZoomedShape(), "enlarged"));
    // The outline again (a press where the up mark lies only ends the enlarged view): what
    // the enlarged view covered beyond it is the desk's again.
    desk.Click(ToOutput(kUpMark));
    EXPECT_TRUE(ShowsAlone({kScreenArea, kUpMark}, Outline(), "back from enlarged"));
    EXPECT_TRUE(program->EndsCleanly());
}

// Weston's window manager puts each X window into a frame of its own, which takes the
// presses the window's input shape leaves: they reach neither the device nor the window
// beneath. The device shows over that window with nothing of its own around it.
TEST_F(CompositorTest, X11OverAnotherWindowShowsItAroundAndIgnoresPressesBesideIt) {
    constexpr uint32_t kBeneath = 0x808000;
    const Point size = CompositorDesk::OutputSize();
    const Rect under{size.x / 2 - kWindowWidth / 2 - 40, size.y / 2 - kWindowHeight / 2 - 40,
                     kWindowWidth + 80, kWindowHeight + 80};
    ASSERT_NE(desk.AddWindow(under, kBeneath), 0u) << "the window beneath did not show";
    StartX11();
    const auto beneath = [](uint32_t p) { return p == kBeneath; };
    EXPECT_TRUE(ShowsAlone({}, Outline(), "over a window", beneath));
    const Point start = desk.Origin(window), corner{4, 4};
    ASSERT_FALSE(Outline().Contains(corner.x, corner.y));
    desk.Click(ToOutput(corner));
    // The press that comes next acts: the one beside the device did nothing before it.
    desk.Click(ToOutput(kUpMark));
    EXPECT_TRUE(ShowsAlone({kUpMark}, Outline(), "up, after a press beside", beneath));
    EXPECT_EQ(desk.Origin(window), start);
    EXPECT_TRUE(program->EndsCleanly());
}

TEST_F(CompositorTest, X11BodyDrags) {
    StartX11();
    EXPECT_TRUE(ShowsAlone({}, Outline(), "before the drag"));
    const Point start = desk.Origin(window), by{57, 41};
    Drag(desk, start + Point{30, 120}, by, [&] { return desk.Origin(window) == start + by; });
    EXPECT_EQ(desk.Origin(window), start + by);
    EXPECT_TRUE(ShowsAlone({}, Outline(), "moved"));
    // The hit map goes with the window.
    desk.Click(ToOutput(kUpMark));
    EXPECT_TRUE(ShowsAlone({kUpMark}, Outline(), "up after the move"));
    EXPECT_TRUE(program->EndsCleanly());
}

// Without a compositor the window is of the screen's default visual and depth, as ever.
TEST(NoCompositorTest, X11KeepsTheScreensVisual) {
    xdesk::Desk plain;
    ASSERT_EQ(plain.StartBare(), "");
    Simulator sim(plain, X11());
    ASSERT_TRUE(sim.WaitForWindow());
    const WindowVisual v = VisualOf(plain.DisplayName(), sim.Window());
    EXPECT_EQ(v.depth, 24);
    EXPECT_TRUE(v.screensOwn) << "the window's visual or colormap is not the screen's default";
    EXPECT_TRUE(ShowsWindow(sim, PredictedWindow(X11(), {}), Outline(), "start screen"));
}

}  // namespace
}  // namespace e2e
