// What the SDL back end works out without SDL: which drivers have a software framebuffer, the
// shape as alpha, the input region's rectangles and the reasons it prints.
#include "platform/window/sdl/sdl_region.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace native {
bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace native

namespace {

// The mask as rows of '#' (inside) and '.' (outside).
std::vector<std::string> Picture(const std::vector<uint8_t>& mask, int width) {
    std::vector<std::string> rows;
    for (size_t i = 0; i < mask.size(); i += width) {
        std::string row;
        for (int x = 0; x < width; ++x)
            row += mask[i + x] ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(SdlDriver, OnlyX11HasASoftwareFramebuffer) {
    EXPECT_TRUE(HasSoftwareFramebuffer("x11"));
    for (const char* other : {"wayland", "KMSDRM", "offscreen", "", "x11,wayland"})
        EXPECT_FALSE(HasSoftwareFramebuffer(other)) << other;
    EXPECT_FALSE(HasSoftwareFramebuffer(nullptr));
}

TEST(SdlShapeMask, IsTheUnionOfTheRectanglesWithinTheWindow) {
    const native::Rect rects[] = {
        {1, 0, 3, 2},                  // overlaps the next one
        {2, 1, 5, 3},  {-4, 3, 2, 9},  // over the left and bottom edges
        {5, 0, 99, 1},                 // over the right edge
        {3, 3, 3, 4},                  // empty
        {4, 3, 2, 4},                  // inverted
        {7, 0, 9, 4},                  // wholly outside
    };
    const std::vector<std::string> want = {
        ".##..#",
        ".####.",
        "..###.",
        "##....",
    };
    EXPECT_EQ(Picture(InsideMask(6, 4, rects, std::size(rects)), 6), want);
}

TEST(SdlShapeMask, NoShapeIsTheWholeWindowAndAnEmptyShapeNothing) {
    const native::Rect any;
    EXPECT_EQ(Picture(InsideMask(3, 2, nullptr, 0), 3), (std::vector<std::string>{"###", "###"}));
    EXPECT_EQ(Picture(InsideMask(3, 2, &any, 0), 3), (std::vector<std::string>{"...", "..."}));
    EXPECT_TRUE(InsideMask(0, 5, nullptr, 0).empty());
    EXPECT_TRUE(InsideMask(-3, 5, &any, 1).empty());
}

// The compositor takes premultiplied alpha: outside, the colour must go too, or it would be
// added to what is beneath.
TEST(SdlShapeMask, RowsAreOpaqueInsideAndTransparentBlackOutside) {
    const uint32_t rgb[] = {0x00FFFFFF, 0x00123456, 0x00000000, 0x00ABCDEF};
    const uint8_t inside[] = {0, 1, 1, 0};
    uint32_t argb[4] = {1, 1, 1, 1};
    MaskRow(rgb, inside, 4, argb);
    EXPECT_EQ(argb[0], 0x00000000u);
    EXPECT_EQ(argb[1], 0xFF123456u);
    EXPECT_EQ(argb[2], 0xFF000000u);
    EXPECT_EQ(argb[3], 0x00000000u);
}

TEST(SdlInputRegion, IsTheShapeClippedAndScaled) {
    const native::Rect rects[] = {
        {10, 10, 300, 200},
        {-5, 250, 40, 400},    // over the left and bottom edges
        {100, 100, 100, 120},  // empty
        {600, 0, 700, 10},     // wholly outside
    };
    using Rects = std::vector<native::Rect>;
    EXPECT_EQ(InputRegion(575, 340, rects, std::size(rects), 1),
              (Rects{{10, 10, 300, 200}, {0, 250, 40, 340}}));
    EXPECT_EQ(InputRegion(575, 340, rects, std::size(rects), 2),
              (Rects{{20, 20, 600, 400}, {0, 500, 80, 680}}));
    EXPECT_EQ(InputRegion(575, 340, nullptr, 0, 2), (Rects{{0, 0, 1150, 680}}));
    // No rectangle at all takes no presses: not the whole window.
    EXPECT_TRUE(InputRegion(575, 340, rects, 0, 1).empty());
}

TEST(SdlFailure, NamesTheCallAndGivesSdlsTextOrSaysThereIsNone) {
    EXPECT_EQ(FailedCall("SDL_CreateRenderer", "Couldn't find matching render driver"),
              "SDL_CreateRenderer failed: Couldn't find matching render driver");
    EXPECT_EQ(FailedCall("SDL_GetWindowSurface", ""),
              "SDL_GetWindowSurface failed (SDL gave no reason)");
    EXPECT_EQ(FailedCall("SDL_CreateWindow", nullptr),
              "SDL_CreateWindow failed (SDL gave no reason)");
}

}  // namespace
