// The arithmetic of a fractional scale: the block side and the logical size it gives, and the
// regions of whole logical pixels, which must take no point that shows a pixel outside the
// shape and leave out none that shows only pixels inside it, at scales above and below the
// block side.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/window/wayland/wl_internal.h"

namespace {

TEST(FractionalScaleTest, BlockSideIsTheNearestWholeNumberHalvesUp) {
    const struct {
        uint32_t scale120;
        int block;
    } cases[] = {{1, 1},   {60, 1},  {90, 1},  {120, 1}, {150, 1}, {179, 1},
                 {180, 2}, {210, 2}, {240, 2}, {299, 2}, {300, 3}, {360, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(wl::BlockSide(c.scale120), c.block) << "scale " << c.scale120 << "/120";
}

TEST(FractionalScaleTest, LogicalSizeIsTheBufferOverTheScaleRounded) {
    const struct {
        int buffer;
        uint32_t scale120;
        int logical;
    } cases[] = {{1150, 180, 767}, {680, 180, 453},  {575, 150, 460}, {340, 150, 272},
                 {1150, 210, 657}, {1725, 300, 690}, {575, 120, 575}, {1, 360, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(wl::ToLogical(c.buffer, c.scale120), c.logical)
            << c.buffer << " at " << c.scale120 << "/120";
}

// A ring with a notch and a lone pixel: edges of every slope, and parts thinner than a
// logical pixel.
std::vector<uint8_t> Ring(int w, int h) {
    std::vector<uint8_t> inside(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x - w / 2.0, y - h / 2.0);
            inside[static_cast<size_t>(y) * w + x] = d < h / 2.0 && d > h / 5.0 && x != w / 3;
        }
    inside[static_cast<size_t>(3) * w + 3] = 1;
    return inside;
}

class LogicalRegionTest : public testing::TestWithParam<uint32_t> {};

TEST_P(LogicalRegionTest, HoldsExactlyTheLogicalPixelsWhollyInside) {
    const uint32_t scale120 = GetParam();
    const int w = 61, h = 37, block = wl::BlockSide(scale120);
    const std::vector<uint8_t> inside = Ring(w, h);
    const int lw = wl::ToLogical(w * block, scale120), lh = wl::ToLogical(h * block, scale120);
    const std::vector<native::Rect> rects = wl::LogicalInside(inside, w, h, scale120, lw, lh);
    std::vector<int> covered(static_cast<size_t>(lw) * lh, 0);
    for (const native::Rect& r : rects)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                ASSERT_TRUE(x >= 0 && y >= 0 && x < lw && y < lh) << "beyond the surface";
                ++covered[static_cast<size_t>(y) * lw + x];
            }
    // Logical point p shows core pixel p * scale / block: a logical pixel, those from
    // floor(i * k) to ceil((i + 1) * k), k = scale120 / (120 * block), in whole numbers.
    const int d = 120 * block, n = static_cast<int>(scale120);
    for (int y = 0; y < lh; ++y)
        for (int x = 0; x < lw; ++x) {
            bool whole = true;
            const int x1 = ((x + 1) * n + d - 1) / d, y1 = ((y + 1) * n + d - 1) / d;
            for (int cy = y * n / d; cy < y1; ++cy)
                for (int cx = x * n / d; cx < x1; ++cx)
                    whole = whole && cx < w && cy < h && inside[static_cast<size_t>(cy) * w + cx];
            ASSERT_EQ(covered[static_cast<size_t>(y) * lw + x], whole ? 1 : 0)
                << "logical pixel (" << x << "," << y << ") at " << scale120 << "/120";
        }
}

INSTANTIATE_TEST_SUITE_P(Scales, LogicalRegionTest,
                         testing::Values(120u, 150u, 168u, 180u, 210u, 270u, 300u));

}  // namespace
