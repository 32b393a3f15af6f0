// A compositor that lacks a protocol the back end needs: the program names it, in one line,
// and ends with the status of no display; it does not fall back to X11, as the compositor
// answered.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <wayland-server-protocol.h>

#include "tests/wayland/fake_compositor.h"

namespace {

struct MissingCase {
    const char* name;
    std::vector<const wl_interface*> offered;
    const char* missing;
};

const std::vector<MissingCase>& Cases() {
    static const std::vector<MissingCase> cases = {
        {"Nothing", {}, "wl_compositor"},
        {"Shm", {&wl_compositor_interface, &wl_seat_interface}, "wl_shm"},
        {"XdgShell",
         {&wl_compositor_interface, &wl_shm_interface, &wl_output_interface},
         "xdg_wm_base (xdg-shell)"},
    };
    return cases;
}

class MissingProtocolTest : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingProtocolTest, NamesItWithStatusOne) {
    FakeCompositor compositor(GetParam().offered);
    ASSERT_TRUE(compositor.Running()) << "the test's compositor did not start";
    xdesk::TempDir dir;
    xdesk::Child::Options o;
    o.argv = {WAYLAND_WRISTSIM};
    o.env.Set("XDG_RUNTIME_DIR", compositor.RuntimeDir())
        .Set("WAYLAND_DISPLAY", compositor.Socket())
        .Set("DISPLAY", ":wristsim-never")
        .Unset("WRISTSIM_BACKEND");
    o.stderrPath = dir.File("stderr");
    const int status = xdesk::RunToEnd(o);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << xdesk::DescribeStatus(status);
    EXPECT_EQ(
        xdesk::ReadFile(dir.File("stderr")),
        std::string("wristsim: the Wayland compositor offers no ") + GetParam().missing + "\n");
}

INSTANTIATE_TEST_SUITE_P(Missing, MissingProtocolTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<MissingCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
