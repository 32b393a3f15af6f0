/*
 * Checks that a region depends on the points it covers and not on how it was described. Regions
 * are built from rectangle lists or from a block of region data, then compared by their stored
 * rectangles, bounding box, area and point lookups. One helper writes the data blocks, and its
 * optional arguments let the rejection cases spoil one header field at a time. Each test makes its
 * own regions, so the order of the tests does not matter.
 */
#include "platform/gdi/rgn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Lays out a 32-byte header followed by 16 bytes per rectangle, so two rectangles make 64 bytes.
// The header's bounding box, bytes 16 to 31, stays zero. The defaults give a well-formed block.
std::vector<uint8_t> RegionData(const std::vector<CRect>& rects, uint32_t headerSize = 32,
                                uint32_t type = RDH_RECTANGLES, int extraCount = 0) {
    std::vector<uint8_t> data(32 + 16 * rects.size());
    // Writes the low byte first whatever the host's byte order: 300 becomes 2C 01 00 00.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            data[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put(0, headerSize);
    put(4, type);
    // extraCount inflates the count alone; the byte size below still tells the truth, so the two
    // disagree.
    put(8, static_cast<uint32_t>(rects.size() + extraCount));
    put(12, static_cast<uint32_t>(16 * rects.size()));
    for (size_t i = 0; i < rects.size(); ++i) {
        const CRect& r = rects[i];
        put(32 + 16 * i, r.left);
        put(36 + 16 * i, r.top);
        put(40 + 16 * i, r.right);
        put(44 + 16 * i, r.bottom);
    }
    return data;
}

TEST(Region, SameCoverageGivesEqualRegionsWhateverTheRectangles) {
    CRgn overlapping, tiled, rect;
    // Both lists cover the same 10 by 6 area, one with an overlap in columns 2 to 5, the other
    // with a seam at column 5.
    overlapping.CreateFromRects({{0, 0, 6, 4}, {2, 0, 10, 4}, {0, 4, 10, 6}});
    tiled.CreateFromRects({{0, 0, 5, 6}, {5, 0, 10, 3}, {5, 3, 10, 6}});
    rect.CreateRectRgn(0, 0, 10, 6);
    EXPECT_TRUE(overlapping.EqualRgn(&tiled));
    EXPECT_TRUE(overlapping.EqualRgn(&rect));
    EXPECT_EQ(rect.Rects(), (std::vector<CRect>{{0, 0, 10, 6}}));
    EXPECT_EQ(rect.Area(), 60);
    CRgn other;
    other.CreateRectRgn(0, 0, 10, 7);
    EXPECT_FALSE(rect.EqualRgn(&other));
}

TEST(Region, BandsAreCanonical) {
    CRgn rgn;
    // Touching spans merge; a gap between bands stays; neighbouring equal bands merge.
    rgn.CreateFromRects({{0, 0, 2, 1},
                         {2, 0, 4, 1},
                         {6, 0, 8, 1},
                         {0, 1, 4, 2},
                         {6, 1, 8, 2},
                         {1, 3, 3, 5},
                         {0, 2, 4, 2}});
    // Rows 0 and 1 have the same spans and become one band, listed from left to right. Row 2 is
    // empty because {0, 2, 4, 2} has no height and adds nothing.
    EXPECT_EQ(rgn.Rects(), (std::vector<CRect>{{0, 0, 4, 2}, {6, 0, 8, 2}, {1, 3, 3, 5}}));
    EXPECT_EQ(rgn.GetRgnBox(), CRect(0, 0, 8, 5));
    EXPECT_EQ(rgn.Area(), 8 + 4 + 4);
    // Right and bottom edges are exclusive: (3, 1) is inside and (4, 1) outside, (1, 3) is inside
    // and (1, 5) outside.
    struct Probe {
        int x, y;
        bool in;
    } probes[] = {{0, 0, true},  {3, 1, true},  {4, 1, false}, {5, 0, false}, {7, 1, true},
                  {8, 1, false}, {2, 2, false}, {1, 3, true},  {3, 4, false}, {1, 5, false}};
    for (const Probe& p : probes)
        EXPECT_EQ(rgn.PtInRegion(p.x, p.y), p.in) << p.x << "," << p.y;
}

TEST(Region, AreaOfRectanglesSpanningTheIntRangeSaturates) {
    CRgn rgn;
    // The width is 2^32 - 1 and the heights add up to 2^32 - 2, so the true area is near 2^64,
    // twice what an int64 holds. Row 0 is left uncovered, which the last probe relies on.
    rgn.CreateFromRects(
        {{INT32_MIN, INT32_MIN, INT32_MAX, 0}, {INT32_MIN, 1, INT32_MAX, INT32_MAX}});
    EXPECT_EQ(rgn.Area(), INT64_MAX);
    EXPECT_TRUE(rgn.PtInRegion(INT32_MIN, INT32_MAX - 1));
    EXPECT_FALSE(rgn.PtInRegion(0, 0));
}

// Below the saturation the count is exact, however close to the int64 range it comes.
TEST(Region, AreaIsExactUpToTheInt64Range) {
    // One rectangle of the full width and 2^31 rows. The third case adds 2^31 - 1 to it and so
    // reaches INT64_MAX exactly, without any clamping.
    const int64_t halfRange = ((int64_t{1} << 32) - 1) << 31;  // 2^63 - 2^31
    struct Case {
        std::vector<CRect> rects;
        int64_t area;
    } cases[] = {
        {{{INT32_MIN, INT32_MIN, INT32_MAX, 0}}, halfRange},
        {{{INT32_MIN, INT32_MIN, INT32_MAX, 0}, {0, 3, 5, 4}}, halfRange + 5},
        {{{INT32_MIN, INT32_MIN, INT32_MAX, 0}, {0, 1, INT32_MAX, 2}}, INT64_MAX},
    };
    for (const Case& c : cases) {
        CRgn rgn;
        rgn.CreateFromRects(c.rects);
        EXPECT_EQ(rgn.Area(), c.area) << c.rects.size() << " rectangles";
    }
}

TEST(Region, BuiltFromRegionData) {
    // These rows differ in their spans, so they cannot merge and come back just as they went in.
    std::vector<CRect> rects = {{85, 10, 131, 11}, {75, 11, 142, 12}};
    std::vector<uint8_t> data = RegionData(rects);
    CRgn rgn;
    ASSERT_TRUE(rgn.CreateFromData(nullptr, static_cast<int>(data.size()), data.data()));
    EXPECT_EQ(rgn.Rects(), rects);
    // A pure shift: (85, 10) moves to (385, 210). The second call replaces the region's earlier
    // contents, so the old place is no longer inside.
    XFORM moved{1, 0, 0, 1, 300, 200};
    ASSERT_TRUE(rgn.CreateFromData(&moved, static_cast<int>(data.size()), data.data()));
    EXPECT_TRUE(rgn.PtInRegion(385, 210));
    EXPECT_FALSE(rgn.PtInRegion(85, 10));
}

TEST(Region, MalformedDataIsRejected) {
    std::vector<CRect> two = {{0, 0, 4, 4}, {5, 0, 9, 4}};
    // Each case breaks one thing. The huge count times 16 bytes does not fit in 32 bits, so a size
    // check done in 32 bits could wrap and pass. The short block ends in the middle of the second
    // rectangle.
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        int size;  // -1: the data's own
    } cases[] = {
        {"header size 40", RegionData(two, 40), -1},
        {"type 2", RegionData(two, 32, 2), -1},
        {"count beyond the bytes", RegionData(two, 32, 1, 1), -1},
        {"huge count", RegionData(two, 32, 1, 0x7FFFFFF0), -1},
        {"bytes cut short", RegionData(two), 32 + 16 + 8},
        {"shorter than a header", RegionData({}), 31},
        {"negative size", RegionData(two), -5},
    };
    for (auto& c : cases) {
        CRgn rgn;
        // The region starts out non-empty, so IsNull below proves that a failed call empties it
        // instead of keeping the old contents.
        rgn.CreateRectRgn(0, 0, 1, 1);
        // -1 is the marker for the full size, which is why the negative-size case uses -5.
        int size = c.size == -1 ? static_cast<int>(c.data.size()) : c.size;
        if (c.size == -5) size = -5;
        EXPECT_FALSE(rgn.CreateFromData(nullptr, size, c.data.data())) << c.what;
        EXPECT_TRUE(rgn.IsNull()) << c.what;
    }
    CRgn rgn;
    EXPECT_FALSE(rgn.CreateFromData(nullptr, 64, nullptr));
    // The 0.5 adds half of x to y, which would turn the rectangles into slanted shapes that no
    // list of rectangles can hold.
    XFORM sheared{1, 0.5f, 0, 1, 0, 0};
    std::vector<uint8_t> data = RegionData(two);
    EXPECT_FALSE(rgn.CreateFromData(&sheared, static_cast<int>(data.size()), data.data()));
}

}  // namespace
