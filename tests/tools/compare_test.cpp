// The difference of two pictures as a failing screen test writes it: enlarged, ink only in the
// reference in one colour, ink only in the new picture in another, what is the same faded.
#include "tools/compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kInk = 0xFF000000u, kPaper = 0xFF9CCF63u, kClear = 0x00000000u;

// '#' ink, '.' the LCD's paper, ' ' transparent.
std::vector<uint32_t> Pixels(const std::vector<std::string>& rows) {
    std::vector<uint32_t> pixels;
    for (const std::string& row : rows)
        for (char c : row)
            pixels.push_back(c == '#' ? kInk : c == '.' ? kPaper : kClear);
    return pixels;
}

uint32_t Faded(uint32_t pixel) {
    if ((pixel >> 24) == 0) pixel = 0xFFFFFFFFu;
    auto fade = [&](int shift) { return (((pixel >> shift) & 0xFF) + 3 * 255) / 4 << shift; };
    return 0xFF000000u | fade(16) | fade(8) | fade(0);
}

TEST(DiffPicture, ShowsWhichSideHasTheInkAndFadesWhatIsTheSame) {
    const std::vector<std::string> reference = {
        "##..",
        "#.# ",
        ".. #",
    };
    const std::vector<std::string> picture = {
        "#.#.",
        "#.. ",
        "..##",
    };
    // R: ink only in the reference, B: only in the new picture, the rest as in the reference.
    const std::vector<std::string> expected = {
        "#RB.",
        "#.R ",
        "..B#",
    };
    const std::vector<uint32_t> e = Pixels(reference), a = Pixels(picture);
    const Diff diff = DiffPicture({4, 3, e.data()}, {4, 3, a.data()}, true);
    const int scale = DiffScale(4);
    ASSERT_EQ(scale, 8);
    ASSERT_EQ(diff.width, 4 * scale);
    ASSERT_EQ(diff.height, 3 * scale);
    for (int y = 0; y < diff.height; ++y) {
        for (int x = 0; x < diff.width; ++x) {
            const char want = expected[y / scale][x / scale];
            const uint32_t colour = want == 'R'   ? kDiffOnlyInReference
                                    : want == 'B' ? kDiffOnlyInPicture
                                                  : Faded(e[(y / scale) * 4 + x / scale]);
            ASSERT_EQ(diff.pixels[y * diff.width + x], colour)
                << "first differing pixel (" << x << ", " << y << "), '" << want << "'";
        }
    }
}

TEST(DiffPicture, WithoutAlphaOnlyTheColoursCount) {
    const std::vector<uint32_t> e = {kInk, kPaper}, a = {kInk & 0x00FFFFFFu, kPaper};
    const Diff diff = DiffPicture({2, 1, e.data()}, {2, 1, a.data()}, false);
    EXPECT_EQ(diff.pixels[0], Faded(kInk));
}

TEST(DiffScale, EnlargesTheLcdEightTimesAndNothingLargeBeyondTwice) {
    const struct {
        int width, scale;
    } cases[] = {{1, 8}, {102, 8}, {204, 4}, {408, 2}, {575, 2}, {1150, 1}, {18400, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(DiffScale(c.width), c.scale) << c.width;
}

}  // namespace
