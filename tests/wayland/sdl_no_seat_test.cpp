// The SDL program on a compositor with no seat (a headless one), where SDL's Wayland driver
// would end it with a segmentation fault: one line and status 1 alone, and X11 where the
// session has it too.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <wayland-server-protocol.h>

#include "tests/wayland/fake_compositor.h"

namespace {

TEST(SdlNoSeatTest, RefusedWithOneLineAndStatusOne) {
    FakeCompositor compositor({&wl_compositor_interface, &wl_shm_interface, &wl_output_interface});
    ASSERT_TRUE(compositor.Running()) << "the test's compositor did not start";
    xdesk::TempDir dir;
    xdesk::Child::Options o;
    o.argv = {WAYLAND_WRISTSIM_SDL};
    o.env.Set("XDG_RUNTIME_DIR", compositor.RuntimeDir())
        .Set("WAYLAND_DISPLAY", compositor.Socket())
        .Unset("DISPLAY")
        .Unset("SDL_VIDEODRIVER");
    o.stderrPath = dir.File("stderr");
    const int status = xdesk::RunToEnd(o);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << xdesk::DescribeStatus(status);
    EXPECT_EQ(xdesk::ReadFile(dir.File("stderr")),
              "wristsim-sdl: the Wayland compositor offers no seat (no pointer, no keyboard), "
              "without which SDL's Wayland driver cannot run\n");
}

}  // namespace
