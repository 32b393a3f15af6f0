// The program on a compositor of fractional scales: of the suite's compositors only kwin 5.27
// offers wp_fractional_scale_v1, and its desk runs at 1.5 alone, so the test's own shows what
// the program hands over, at any scale and exactly. At a fractional scale f the first buffer is already the device
// drawn at the block side N nearest f, pixel for pixel `lcdshot --window --scale N` with
// alpha 0 outside the outline, at buffer scale 1, with a viewport of its size over f; the
// sizes and window geometry are logical, and the input region takes no point outside the
// outline and every point well inside it.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/wayland/shell_program.h"

namespace {

// The input region's rectangles beyond the surface, its logical pixels that show a core pixel
// outside the outline (point p shows core pixel p * f / block), and the outline's points well
// inside it (two core pixels from its edge, sampled) that the region misses; a few at most.
std::string RegionFaults(const ShellFrame& f, uint32_t scale120, int block) {
    const int d = 120 * block, n = static_cast<int>(scale120);
    xdesk::PixelSet region(f.destWidth, f.destHeight);
    std::ostringstream out;
    int faults = 0;
    for (const ShellRect& r : f.input) {
        region.Add({r.x, r.y, r.width, r.height});
        if (r.x < 0 || r.y < 0 || r.x + r.width > f.destWidth || r.y + r.height > f.destHeight) {
            out << " (" << r.x << "," << r.y << ") " << r.width << " x " << r.height
                << " beyond the surface;";
            ++faults;
        }
    }
    for (int y = 0; y < f.destHeight && faults < 5; ++y)
        for (int x = 0; x < f.destWidth && faults < 5; ++x) {
            if (!region.Contains(x, y)) continue;
            bool inside = true;
            for (int cy = y * n / d; cy < ((y + 1) * n + d - 1) / d; ++cy)
                for (int cx = x * n / d; cx < ((x + 1) * n + d - 1) / d; ++cx)
                    inside = inside && Outline().Contains(cx, cy);
            if (!inside) {
                out << " (" << x << "," << y << ") outside;";
                ++faults;
            }
        }
    for (int cy = 2; cy < kDeviceHeight - 2 && faults < 5; cy += 5)
        for (int cx = 2; cx < kDeviceWidth - 2 && faults < 5; cx += 5) {
            bool deep = true;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    deep = deep && Outline().Contains(cx + dx, cy + dy);
            const int x = (2 * cx + 1) * d / (2 * n), y = (2 * cy + 1) * d / (2 * n);
            if (deep && !region.Contains(x, y)) {
                out << " core (" << cx << "," << cy << ") at (" << x << "," << y << ") missed;";
                ++faults;
            }
        }
    return out.str();
}

struct FractionalCase {
    const char* name;
    uint32_t scale120;
    int block, destWidth, destHeight;
};

void PrintTo(const FractionalCase& c, std::ostream* os) {
    *os << c.name;
}

class FractionalScaleTest : public testing::TestWithParam<FractionalCase> {};

TEST_P(FractionalScaleTest, FirstFrameIsCrispAtTheNearestBlockSide) {
    const FractionalCase& c = GetParam();
    ShellOptions options;
    options.preferredScale = c.scale120;
    FakeShell shell(options);
    ASSERT_TRUE(shell.Running()) << "the test's compositor did not start";
    const xdesk::Image want = Lcdshot(c.block);
    ASSERT_FALSE(want.Empty());
    Program program(shell);
    ASSERT_TRUE(shell.WaitForFrames(1)) << program.Stderr();
    const ShellFrame f = shell.Frame(0);
    EXPECT_TRUE(IsTheDevice(f, c.block, want));
    EXPECT_EQ(f.bufferScale, 1);
    const double scale = c.scale120 / 120.0;
    EXPECT_EQ(f.destWidth, c.destWidth);
    EXPECT_EQ(f.destHeight, c.destHeight);
    EXPECT_LE(std::abs(f.destWidth * scale - f.width), scale / 2) << "the buffer's width / f";
    EXPECT_LE(std::abs(f.destHeight * scale - f.height), scale / 2) << "the buffer's height / f";
    EXPECT_EQ(std::make_pair(f.minWidth, f.minHeight), std::make_pair(c.destWidth, c.destHeight));
    EXPECT_EQ(std::make_pair(f.maxWidth, f.maxHeight), std::make_pair(c.destWidth, c.destHeight));
    EXPECT_EQ(f.geometry.width, c.destWidth);
    EXPECT_EQ(f.geometry.height, c.destHeight);
    EXPECT_GE(f.damage.width, c.destWidth);
    EXPECT_GE(f.damage.height, c.destHeight);
    ASSERT_TRUE(f.inputSet);
    EXPECT_EQ(RegionFaults(f, c.scale120, c.block), "");
    EXPECT_TRUE(f.opaque.empty()) << "an opaque region, which a compositor that places the "
                                     "surface off its logical grid shows black at the outline";
    EXPECT_TRUE(program.EndsOnClose(shell));
}

INSTANTIATE_TEST_SUITE_P(Scales, FractionalScaleTest,
                         testing::Values(FractionalCase{"OneAndAHalf", 180, 2, 767, 453},
                                         FractionalCase{"OneAndAQuarter", 150, 1, 460, 272},
                                         FractionalCase{"OneAndThreeQuarters", 210, 2, 657, 389},
                                         FractionalCase{"TwoAndAHalf", 300, 3, 690, 408}),
                         [](const testing::TestParamInfo<FractionalCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
