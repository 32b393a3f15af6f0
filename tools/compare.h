// A picture held against its reference, for lcdshot --expect and --diff.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/image_file.h"

struct Comparison {
    bool sameSize = false;
    long long differing = 0;  // pixels; all of them when the sizes differ
    int x = 0, y = 0;         // the first differing pixel, rows from the top
    uint32_t expected = 0, actual = 0;
};

// withAlpha: a reference that has no alpha (PPM) compares colours only. A reference of another
// size may have no pixels (ReadOutcome::OtherSize): only its size is read.
Comparison ComparePictures(const RgbaImage& expected, const RgbaImage& actual, bool withAlpha);
// "3 pixels differ; the first at (4, 7): expected #9CCF63, got #000000", or the sizes.
std::string DescribeComparison(const Comparison& c, const RgbaImage& expected,
                               const RgbaImage& actual);
// The difference of two pictures of one size, enlarged DiffScale(width) times so that an LCD's
// pixels can be told apart: a pixel where the reference is the darker (ink only in the
// reference) kDiffOnlyInReference, where the new picture is (ink only in it)
// kDiffOnlyInPicture, and one that is the same the reference's own colour faded towards white
// (transparent as white).
constexpr uint32_t kDiffOnlyInReference = 0xFFE00000u;  // red
constexpr uint32_t kDiffOnlyInPicture = 0xFF0050FFu;    // blue
int DiffScale(int width);
struct Diff {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};
// When the sizes differ, the picture's size enlarged, every pixel kDiffOnlyInReference: the
// reference's pixels, which may not have been read, are not used.
Diff DiffPicture(const RgbaImage& expected, const RgbaImage& actual, bool withAlpha);
