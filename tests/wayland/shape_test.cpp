// A frame's alpha from the window's shape: opaque inside, 0 (transparent) outside, for any
// range of a row, and the pixels beside the range untouched, since a frame is made only where
// it changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/wayland/wl_internal.h"

namespace {

constexpr int kWidth = 8;
constexpr uint32_t kInk = 0x00123456;
constexpr uint32_t kUntouched = 0x77000000;

// Row y of the spans over the range as a picture: '#' opaque ink, '.' transparent, '?' untouched.
std::string Picture(const wl::Spans& spans, int y, int x0, int x1) {
    const std::vector<uint32_t> in(kWidth, kInk);
    std::vector<uint32_t> out(kWidth, kUntouched);
    spans.Row(y, x0, x1, in.data(), out.data());
    std::string row;
    for (uint32_t p : out)
        row += p == (kInk | 0xff000000u) ? '#' : p == 0 ? '.' : p == kUntouched ? '?' : '!';
    return row;
}

TEST(SpansTest, RowsAreOpaqueInsideTheShapeAndClearOutsideOverAnyRange) {
    // Overlapping and touching rectangles, one past the window's right edge, one empty.
    const native::Rect rects[] = {{1, 0, 3, 2}, {2, 0, 5, 1}, {6, 1, 12, 3}, {4, 2, 4, 3}};
    wl::Spans spans;
    spans.Set(rects, std::size(rects), kWidth, 3);
    const struct {
        int y, x0, x1;
        const char* want;
    } cases[] = {
        {0, 0, kWidth, ".####..."}, {1, 0, kWidth, ".##...##"}, {2, 0, kWidth, "......##"},
        {1, 2, 7, "??#...#?"},      {0, 4, 4, "????????"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Picture(spans, c.y, c.x0, c.x1), c.want)
            << "row " << c.y << ", " << c.x0 << " to " << c.x1;
}

TEST(SpansTest, NoShapeIsTheWholeWindowAndAnEmptyOneNothing) {
    wl::Spans whole, none;
    whole.Set(nullptr, 0, kWidth, 2);
    const native::Rect empty{};
    none.Set(&empty, 1, kWidth, 2);
    EXPECT_EQ(Picture(whole, 1, 0, kWidth), "########");
    EXPECT_EQ(Picture(none, 1, 0, kWidth), "........");
}

}  // namespace
