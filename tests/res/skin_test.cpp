// The device picture: its format, the places the window relies on (glass, LCD, controls), its
// silhouette against the outline region, and the look of its parts.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/res/resources.h"
#include "res/resource.h"
#include "tests/res/res_bytes.h"

namespace {

const Rgb kBackdrop = {204, 204, 204};
const Rgb kGlass = {153, 204, 102};

Picture Skin() {
    Picture p;
    EXPECT_TRUE(DecodePicture(ResourceBytes(MAKEINTRESOURCE(IDB_SKIN), RT_BITMAP), &p));
    return p;
}

// 'G' glass colour, 'B' bezel-dark, '.' anything else.
std::string Classes(const Picture& p, int left, int top, int w, int h) {
    std::string out;
    for (int y = top; y < top + h; ++y) {
        for (int x = left; x < left + w; ++x) {
            Rgb c = p.At(x, y);
            out += c == kGlass ? 'G' : c.Luma() < 50 ? 'B' : '.';
        }
        out += '\n';
    }
    return out;
}

TEST(SkinPicture, FormatFields) {
    Bytes dib = ResourceBytes(MAKEINTRESOURCE(IDB_SKIN), RT_BITMAP);
    ASSERT_EQ(dib.size(), 55940u);
    EXPECT_EQ(Le32(dib, 0), 40u);      // info header size
    EXPECT_EQ(LeI32(dib, 4), 202);     // width
    EXPECT_EQ(LeI32(dib, 8), 269);     // height, positive: bottom row first
    EXPECT_EQ(Le16(dib, 12), 1u);      // planes
    EXPECT_EQ(Le16(dib, 14), 8u);      // bits per pixel
    EXPECT_EQ(Le32(dib, 16), 0u);      // uncompressed
    EXPECT_EQ(Le32(dib, 20), 54876u);  // 269 rows of 204 bytes
    EXPECT_EQ(Le32(dib, 32), 0u);      // colours used: all 256
    EXPECT_EQ(Le32(dib, 36), 0u);
    Bytes file = ReadCommitted("skin.bmp");
    ASSERT_EQ(file.size(), 55954u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Le32(file, 2), 55954u);
    EXPECT_EQ(Le32(file, 6), 0u);
    EXPECT_EQ(Le32(file, 10), 14u + 40 + 1024);  // pixels follow the palette
}

TEST(SkinPicture, GlassIsExactlyItsColourWithBezelCorners) {
    Picture p = Skin();
    ASSERT_EQ(p.width, 202);
    int wrong = 0;
    for (int y = 80; y <= 147; ++y)
        for (int x = 52; x <= 157; ++x) {
            bool corner = (x == 52 || x == 157) && (y == 80 || y == 147);
            if (!corner && !(p.At(x, y) == kGlass)) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "glass pixels of another colour";
    // The corners and the ring around the glass are bezel.
    EXPECT_EQ(Classes(p, 50, 78, 4, 4), "BBBB\nBBBB\nBBBG\nBBGG\n");
    EXPECT_EQ(Classes(p, 155, 78, 4, 4), "BBBB\nBBBB\nGGBB\nGGGB\n");
    EXPECT_EQ(Classes(p, 50, 146, 4, 4), "BBGG\nBBBG\nBBBB\nBBBB\n");
    EXPECT_EQ(Classes(p, 155, 146, 4, 4), "GGGB\nGGBB\nBBBB\nBBBB\n");
}

TEST(SkinPicture, LcdLiesInTheGlassWithATwoPixelFrame) {
    Picture p = Skin();
    const Box kLcd = {54, 82, 156, 146};
    // Two pixels out from the LCD on every side is still glass, three is bezel.
    for (int x = kLcd.left; x < kLcd.right; ++x) {
        EXPECT_EQ(p.At(x, kLcd.top - 2), kGlass) << x;
        EXPECT_EQ(p.At(x, kLcd.bottom + 1), kGlass) << x;
        EXPECT_LT(p.At(x, kLcd.top - 3).Luma(), 50) << x;
        EXPECT_LT(p.At(x, kLcd.bottom + 2).Luma(), 50) << x;
    }
    for (int y = kLcd.top; y < kLcd.bottom; ++y) {
        EXPECT_EQ(p.At(kLcd.left - 2, y), kGlass) << y;
        EXPECT_EQ(p.At(kLcd.right + 1, y), kGlass) << y;
        EXPECT_LT(p.At(kLcd.left - 3, y).Luma(), 50) << y;
        EXPECT_LT(p.At(kLcd.right + 2, y).Luma(), 50) << y;
    }
}

// Pixels not reachable from the border by steps left, right, up or down through backdrop grey.
std::vector<bool> Silhouette(const Picture& p) {
    std::vector<bool> outside(p.pixels.size(), false);
    std::deque<std::pair<int, int>> todo;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
        size_t i = size_t(y) * p.width + x;
        if (outside[i] || !(p.At(x, y) == kBackdrop)) return;
        outside[i] = true;
        todo.push_back({x, y});
    };
    for (int x = 0; x < p.width; ++x)
        visit(x, 0), visit(x, p.height - 1);
    for (int y = 0; y < p.height; ++y)
        visit(0, y), visit(p.width - 1, y);
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop_front();
        visit(x - 1, y), visit(x + 1, y), visit(x, y - 1), visit(x, y + 1);
    }
    std::vector<bool> in(outside.size());
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = !outside[i];
    return in;
}

TEST(SkinPicture, SilhouetteIsTheOutlineRegion) {
    Picture p = Skin();
    ASSERT_EQ(p.width, 202);
    std::vector<bool> region =
        RegionMask(RegionRects(ResourceBytes("BACKGROUND", "RGN")), 202, 269);
    std::vector<bool> silhouette = Silhouette(p);
    int area = 0, painted = 0, greyInside = 0, differ = 0;
    for (size_t i = 0; i < region.size(); ++i) {
        area += region[i];
        painted += !(p.pixels[i] == kBackdrop);
        greyInside += silhouette[i] && p.pixels[i] == kBackdrop;
        if (region[i] != silhouette[i] && differ++ < 10)
            ADD_FAILURE() << "(" << i % 202 << "," << i / 202 << ") region " << region[i]
                          << " silhouette " << silhouette[i];
    }
    std::printf("region area %d, non-backdrop pixels %d, backdrop grey inside %d\n", area, painted,
                greyInside);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(area, 32998);
    EXPECT_EQ(painted + greyInside, area);
}

}  // namespace
