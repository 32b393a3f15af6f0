// The device's outline: the band table, the rectangles it stands for, a pixel mask of it and
// the rectangle-list region data (header plus rectangles, little-endian 32-bit fields) that
// the program shapes its window with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skingen {

struct Rect {
    int left, top, right, bottom;  // right column and bottom row outside
};

// The outline's rectangles, band by band from the top, left to right within a band.
std::vector<Rect> OutlineRects();

// The region data: a 32-byte header (size 32, type 1, count, list size, bounding box) and the
// rectangles, 16 bytes each.
std::vector<uint8_t> OutlineRegionData();

// A width x height mask, row by row from the top: 1 inside the outline, 0 outside.
class Mask {
public:
    Mask(int width, int height) : w_(width), h_(height), bits_(size_t(width) * height, 0) {}
    int Width() const { return w_; }
    int Height() const { return h_; }
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < w_ && y < h_ && bits_[size_t(y) * w_ + x] != 0;
    }
    void Set(int x, int y, bool on) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) bits_[size_t(y) * w_ + x] = on ? 1 : 0;
    }

private:
    int w_, h_;
    std::vector<uint8_t> bits_;
};

Mask OutlineMask(int width, int height);

}  // namespace skingen
