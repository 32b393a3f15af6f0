// A picture held against its reference, for lcdshot --expect and --diff.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/image_file.h"

struct Comparison {
    bool sameSize = false;
    long long differing = 0;  // pixels; all the reference's when the sizes differ
    int x = 0, y = 0;         // the first differing pixel, rows from the top
    uint32_t expected = 0, actual = 0;
};

// withAlpha: a reference that has no alpha (PPM) compares colours only. A reference of another
// size may have no pixels (ReadOutcome::OtherSize): only its size is read.
Comparison ComparePictures(const RgbaImage& expected, const RgbaImage& actual, bool withAlpha);
// "3 pixels differ; the first at (4, 7): expected #9CCF63, got #000000", or the sizes.
std::string DescribeComparison(const Comparison& c, const RgbaImage& expected,
                               const RgbaImage& actual);
// The reference, faded towards white, with every differing pixel opaque red; when the sizes
// differ, the picture's size all red (the reference's pixels, which may not have been read,
// are not used).
std::vector<uint32_t> DiffPicture(const RgbaImage& expected, const RgbaImage& actual,
                                  bool withAlpha);
