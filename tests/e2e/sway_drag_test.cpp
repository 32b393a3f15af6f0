// Under sway's Xwayland, which anchors a window manager's move where the pointer is when the
// request comes, both X programs' windows follow a drag to the pixel: the move is asked at the
// press, before the pointer moves.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "tests/e2e/compositor.h"
#include "tests/e2e/xdesktops.h"
#include "tests/support/sway_desk.h"

namespace e2e {
namespace {

class SwayDrag : public testing::TestWithParam<BackendCase> {};

TEST_P(SwayDrag, TheWindowFollowsThePointerExactly) {
    xdesk::SwayDesk desk;
    ASSERT_EQ(desk.Start(), "") << "the sway desk did not start";
    Environment env;
    env.Set("DISPLAY", desk.XDisplayName()).Unset("WAYLAND_DISPLAY");
    OnCompositor program(GetParam().program, env);
    ASSERT_TRUE(program.Started());
    unsigned long window = 0;
    WaitUntil([&] { return !program.Running() || (window = desk.ClientOf(program.Pid())); });
    ASSERT_NE(window, 0u) << "no window; stderr: " << program.Stderr();
    // Sway floats the fixed-size window and centres it once it shows.
    Point start = desk.Origin(window);
    WaitUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const Point now = desk.Origin(window);
        const bool settled = now == start;
        start = now;
        return settled;
    });
    const Point from = start + Point{30, 120}, by{57, 41};
    desk.MoveTo(from);
    desk.Button(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    for (int i = 1; i <= 5; ++i)
        desk.MoveTo(from + Point{by.x * i / 5, by.y * i / 5});
    WaitUntil([&] { return desk.Origin(window) == start + by; }, std::chrono::seconds(3));
    desk.Button(false);
    EXPECT_EQ(desk.Origin(window), start + by) << "the drag did not follow the pointer exactly";
    EXPECT_TRUE(program.EndsCleanly());
}

INSTANTIATE_TEST_SUITE_P(Programs, SwayDrag, testing::ValuesIn(XPrograms()), BackendName());

}  // namespace
}  // namespace e2e
