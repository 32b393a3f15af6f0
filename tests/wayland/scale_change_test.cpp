// The program on the test's own compositor (of the suite's compositors only kwin offers
// fractional scales, and its desk keeps one): a scale that changes while it runs, as
// when the window goes to another output, draws the next frame whole at the new size and lets
// the old buffers go; a press at a logical point reaches the core's pixel under it; and a
// compositor that offers only one of wp_fractional_scale_v1 and wp_viewporter gets the
// integer scale's buffers, as one that offers neither.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/wayland/shell_program.h"

namespace {

// The index of the first frame from `from` on that passes, waiting for frames to come; -1 when
// none does in time.
template <typename Test>
long WaitForFrame(const FakeShell& shell, size_t from, Test test) {
    long found = -1;
    xdesk::WaitUntil([&] {
        for (size_t i = from; i < shell.FrameCount(); ++i)
            if (test(shell.Frame(i))) return found = static_cast<long>(i), true;
        from = std::max(from, shell.FrameCount());
        return false;
    });
    return found;
}

TEST(ScaleChangeTest, AWholeFrameAtTheNewSizeAndNoBufferOfTheOld) {
    ShellOptions options;
    options.preferredScale = 180;
    FakeShell shell(options);
    ASSERT_TRUE(shell.Running()) << "the test's compositor did not start";
    const xdesk::Image want = Lcdshot(1);
    ASSERT_FALSE(want.Empty());
    Program program(shell);
    ASSERT_TRUE(shell.WaitForFrames(1)) << program.Stderr();
    ASSERT_EQ(shell.Frame(0).width, 1150);
    const size_t before = shell.FrameCount();
    shell.SetPreferredScale(120);
    const long at =
        WaitForFrame(shell, before, [](const ShellFrame& f) { return f.width != 1150; });
    ASSERT_GE(at, 0) << "no frame at the new scale; " << program.Stderr();
    const ShellFrame f = shell.Frame(static_cast<size_t>(at));
    EXPECT_TRUE(IsTheDevice(f, 1, want));
    EXPECT_EQ(f.bufferScale, 1);
    EXPECT_EQ(std::make_pair(f.destWidth, f.destHeight), std::make_pair(575, 340));
    EXPECT_EQ(std::make_pair(f.minWidth, f.minHeight), std::make_pair(575, 340));
    EXPECT_EQ(std::make_pair(f.maxWidth, f.maxHeight), std::make_pair(575, 340));
    EXPECT_EQ(f.geometry, (ShellRect{0, 0, 575, 340}));
    EXPECT_GE(f.damage.width, 575) << "the whole frame is damaged";
    EXPECT_GE(f.damage.height, 340) << "the whole frame is damaged";
    for (const auto& size : f.liveBuffers)
        EXPECT_EQ(size, std::make_pair(575, 340)) << "a buffer of the old size lives on";
    EXPECT_TRUE(program.EndsOnClose(shell));
}

// A press on the right key, at the logical point over the middle of its core pixel (130, 199):
// (130.5, 199.5) * 2 / 1.5. Read as a core point it would miss the key.
TEST(ScaleChangeTest, APressAtALogicalPointReachesTheCorePixelUnderIt) {
    ShellOptions options;
    options.preferredScale = 180;
    options.pointer = true;
    FakeShell shell(options);
    ASSERT_TRUE(shell.Running()) << "the test's compositor did not start";
    const xdesk::Image before = Lcdshot(2), after = Lcdshot(2, {{130, 199}});
    ASSERT_FALSE(before.Empty() || after.Empty());
    ASSERT_NE(before, after) << "the press changes nothing to see";
    Program program(shell);
    ASSERT_TRUE(shell.WaitForFrames(1)) << program.Stderr();
    ASSERT_TRUE(IsTheDevice(shell.Frame(0), 2, before));
    const size_t from = shell.FrameCount();
    shell.Press(174.0, 266.0);
    const long at = WaitForFrame(shell, from, [&](const ShellFrame& f) {
        return static_cast<bool>(IsTheDevice(f, 2, after));
    });
    EXPECT_GE(at, 0) << "the press did not show; the last frame: "
                     << IsTheDevice(shell.Frame(shell.FrameCount() - 1), 2, after).message();
    EXPECT_TRUE(program.EndsOnClose(shell));
}

struct IntegerCase {
    const char* name;
    bool viewporter, fractionalScale;
    int outputScale;
};

void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << c.name;
}

class IntegerScaleTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerScaleTest, OneProtocolWithoutTheOtherKeepsTheOutputsScale) {
    const IntegerCase& c = GetParam();
    ShellOptions options;
    options.viewporter = c.viewporter;
    options.fractionalScale = c.fractionalScale;
    options.outputScale = c.outputScale;
    options.preferredScale = 180;  // sent where the manager is offered, and to be left unused
    FakeShell shell(options);
    ASSERT_TRUE(shell.Running()) << "the test's compositor did not start";
    const xdesk::Image want = Lcdshot(c.outputScale);
    ASSERT_FALSE(want.Empty());
    Program program(shell);
    ASSERT_TRUE(shell.WaitForFrames(1)) << program.Stderr();
    const ShellFrame f = shell.Frame(0);
    EXPECT_TRUE(IsTheDevice(f, c.outputScale, want));
    EXPECT_EQ(f.bufferScale, c.outputScale);
    EXPECT_FALSE(shell.AnyViewport());
    EXPECT_EQ(f.destWidth, -1);
    EXPECT_EQ(std::make_pair(f.minWidth, f.minHeight), std::make_pair(575, 340));
    EXPECT_EQ(std::make_pair(f.maxWidth, f.maxHeight), std::make_pair(575, 340));
    EXPECT_EQ(f.geometry, (ShellRect{0, 0, 575, 340}));
    EXPECT_TRUE(program.EndsOnClose(shell));
}

INSTANTIATE_TEST_SUITE_P(Protocols, IntegerScaleTest,
                         testing::Values(IntegerCase{"ViewporterOnly", true, false, 2},
                                         IntegerCase{"FractionalScaleOnly", false, true, 2},
                                         IntegerCase{"Neither", false, false, 1}),
                         [](const testing::TestParamInfo<IntegerCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
