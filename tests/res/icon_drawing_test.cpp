// The icon at the desktop's sizes: drawn from shapes that must give the same device as the
// 32 pixel icon's hand-placed pixels, at every size, wherever that icon is not at an edge.
#include "res/skingen/icon_drawing.h"

#include <gtest/gtest.h>

#include "res/skingen/formats.h"
#include "res/skingen/icon.h"

namespace {

using skingen::DrawIcon;

// A pixel of the 32 pixel icon whose eight neighbours all look the same as it does: inside
// a shape, away from every edge the two drawings may place differently.
bool Interior(const skingen::IconImage& art, int x, int y) {
    auto look = [&](int px, int py) {
        size_t i = size_t(py) * 32 + size_t(px);
        return art.transparent[i] ? -1 : int(art.colours[i]);
    };
    if (x == 0 || y == 0 || x == 31 || y == 31) return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (look(x + dx, y + dy) != look(x, y)) return false;
    return true;
}

class IconDrawing : public testing::TestWithParam<int> {};

TEST_P(IconDrawing, AgreesWithTheSmallIconAwayFromItsEdges) {
    const int size = GetParam();
    const std::vector<uint32_t> drawn = DrawIcon(size);
    ASSERT_EQ(drawn.size(), size_t(size) * size_t(size));
    const skingen::IconImage art = skingen::Icon32();
    int compared = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (!Interior(art, x, y)) continue;
            // The drawn pixel at the centre of the small icon's pixel.
            const int px = (2 * x + 1) * size / 64, py = (2 * y + 1) * size / 64;
            const size_t i = size_t(y) * 32 + size_t(x);
            const uint32_t want =
                art.transparent[i] ? 0 : 0xFF000000 | skingen::StandardColours()[art.colours[i]];
            ASSERT_EQ(drawn[size_t(py) * size_t(size) + size_t(px)], want)
                << "at " << size << " pixels, (" << px << "," << py << ") of the small icon's ("
                << x << "," << y << ")";
            ++compared;
        }
    EXPECT_GT(compared, 200);  // the screen, the face, the straps and around: not a few corners
}

// The edges are smoothed: some pixels are partly covered, none outside the device.
TEST_P(IconDrawing, EdgesArePartlyCovered) {
    const int size = GetParam();
    const std::vector<uint32_t> drawn = DrawIcon(size);
    ASSERT_FALSE(drawn.empty());
    int partial = 0;
    for (uint32_t p : drawn) {
        const uint32_t alpha = p >> 24;
        partial += alpha > 0 && alpha < 0xFF;
        if (alpha == 0) {
            ASSERT_EQ(p, 0u);
        }
    }
    EXPECT_GT(partial, 0);
    EXPECT_EQ(drawn[0], 0u);  // the corners are outside the device
    EXPECT_EQ(drawn.back(), 0u);
}

INSTANTIATE_TEST_SUITE_P(LauncherSizes, IconDrawing, testing::Values(48, 64, 128, 256));

TEST(IconDrawingSizes, NoImageOutsideOneTo1024Pixels) {
    EXPECT_TRUE(DrawIcon(0).empty());
    EXPECT_TRUE(DrawIcon(-48).empty());
    EXPECT_TRUE(DrawIcon(1025).empty());
    EXPECT_EQ(DrawIcon(1).size(), 1u);
}

}  // namespace
