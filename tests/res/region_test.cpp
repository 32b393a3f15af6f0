// The outline region resource: its header, the banded order of its rectangles and the shape
// they make.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/res/resources.h"
#include "tests/res/res_bytes.h"

namespace {

Bytes Outline() {
    return ResourceBytes("BACKGROUND", "RGN");
}

TEST(OutlineRegion, HeaderDescribesTheRectangleList) {
    Bytes rgn = Outline();
    // A 32-byte header and 125 rectangles of 16 bytes each: 32 + 2000.
    ASSERT_EQ(rgn.size(), 2032u);
    EXPECT_EQ(Le32(rgn, 0), 32u);     // header size
    EXPECT_EQ(Le32(rgn, 4), 1u);      // a list of rectangles
    EXPECT_EQ(Le32(rgn, 8), 125u);    // rectangles
    EXPECT_EQ(Le32(rgn, 12), 2000u);  // bytes of rectangles
    // The bounds follow as left, top, right and bottom. Right and bottom lie one past the last
    // covered pixel, as the area test below confirms.
    EXPECT_EQ(LeI32(rgn, 16), 11);
    EXPECT_EQ(LeI32(rgn, 20), 10);
    EXPECT_EQ(LeI32(rgn, 24), 199);
    EXPECT_EQ(LeI32(rgn, 28), 261);
}

TEST(OutlineRegion, RectanglesFormCanonicalBands) {
    // RegionRects gives an empty list for truncated data, so the count has to be asserted before
    // the band checks below index into the result.
    std::vector<Box> rects = RegionRects(Outline());
    ASSERT_EQ(rects.size(), 125u);
    // Split into bands, checking each rectangle against the one before it.
    std::vector<std::vector<Box>> bands;
    for (const Box& r : rects) {
        ASSERT_LT(r.left, r.right);
        ASSERT_LT(r.top, r.bottom);
        // Rectangles with the same top belong to one band; a different top starts the next one.
        if (!bands.empty() && bands.back().back().top == r.top) {
            const Box& prev = bands.back().back();
            EXPECT_EQ(r.bottom, prev.bottom) << "band at row " << r.top;
            // The comparison is strict because touching spans should be stored as one: after a
            // span ending at 20, the next may start at 21 but not at 20.
            EXPECT_GT(r.left, prev.right) << "spans touch or overlap at row " << r.top;
            bands.back().push_back(r);
        } else {
            if (bands.empty()) {
                EXPECT_EQ(r.top, 10);
            } else {
                // Each band starts on the row where the previous one ended, so the outline has no
                // empty row between its top and bottom.
                EXPECT_EQ(r.top, bands.back().back().bottom) << "gap or overlap at row " << r.top;
            }
            bands.push_back({r});
        }
    }
    // With 125 rectangles in 115 bands, at most ten bands can hold more than one span.
    EXPECT_EQ(bands.size(), 115u);
    EXPECT_EQ(bands.back().back().bottom, 261);
    auto spans = [](const std::vector<Box>& band) {
        std::vector<std::pair<int, int>> s;
        for (const Box& r : band)
            s.push_back({r.left, r.right});
        return s;
    };
    // Two adjacent bands with equal spans should have been stored as one taller band. Only left
    // and right are compared, since the rows differ in any case.
    for (size_t i = 1; i < bands.size(); ++i)
        EXPECT_NE(spans(bands[i]), spans(bands[i - 1])) << "bands at rows " << bands[i][0].top;
}

TEST(OutlineRegion, UnionHasTheDevicesAreaAndBounds) {
    std::vector<Box> rects = RegionRects(Outline());
    std::vector<bool> mask = RegionMask(rects, 202, 269);
    // The minimums start at the mask's size and the maximums at 0, so the first covered pixel sets
    // all four.
    int area = 0, left = 202, top = 269, right = 0, bottom = 0;
    for (int y = 0; y < 269; ++y)
        for (int x = 0; x < 202; ++x)
            if (mask[size_t(y) * 202 + x]) {
                ++area;
                left = std::min(left, x);
                top = std::min(top, y);
                // Adding 1 gives an exclusive edge, comparable with the header: a last covered
                // column of 198 yields 199.
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    // Counted on the mask, a pixel counts once even if rectangles were to overlap.
    EXPECT_EQ(area, 32998);
    EXPECT_EQ(left, 11);
    EXPECT_EQ(top, 10);
    EXPECT_EQ(right, 199);
    EXPECT_EQ(bottom, 261);
}

TEST(OutlineRegion, EdgesOfTheShape) {
    std::vector<bool> mask = RegionMask(RegionRects(Outline()), 202, 269);
    struct Case {
        int x, y;
        bool inside;
    };
    // Most cases come in pairs on either side of an edge. Row 10 is covered from 85 to 130, so 84
    // and 131 must be outside; row 260 is the last, as the bottom bound 261 is exclusive.
    const Case kCases[] = {
        {85, 10, true},    {130, 10, true},   {84, 10, false},   {131, 10, false},  // strap's end
        {11, 140, true},   {198, 140, true},  {199, 140, false}, {10, 140, false},  // side buttons
        {80, 260, true},   {129, 260, true},  {79, 260, false},  {130, 260, false},
        {194, 136, false}, {196, 136, false}, {193, 136, true},  // beside the lower button
        {13, 135, false},  {12, 135, true},   {14, 135, true},   // notch of the left button
        {103, 200, true},  {0, 0, false},     {201, 268, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(mask[size_t(c.y) * 202 + c.x], c.inside) << "(" << c.x << "," << c.y << ")";
}

}  // namespace
