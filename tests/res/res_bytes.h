// Reading the resources' bytes in the tests, independently of the drawing layer: the committed
// files, little-endian fields, the device picture decoded to colours, the outline's rectangles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A committed file of res/; a missing file fails the calling test and gives no bytes.
Bytes ReadCommitted(const std::string& name);
Bytes ReadFile(const std::string& path, bool* ok);
// The bytes of a resource of the program, empty if it is not found.
Bytes ResourceBytes(const char* name, const char* type);

uint16_t Le16(const Bytes& b, size_t at);
uint32_t Le32(const Bytes& b, size_t at);
int32_t LeI32(const Bytes& b, size_t at);

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    int Luma() const { return (r * 30 + g * 59 + b * 11) / 100; }
};

// An 8-bit paletted DIB (info header, palette, bottom-up rows) decoded to colours.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // top row first
    Rgb At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};
bool DecodePicture(const Bytes& dib, Picture* out);

struct Box {
    int left, top, right, bottom;  // right column and bottom row outside
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The rectangles of region data, as stored; empty for data shorter than its header claims.
std::vector<Box> RegionRects(const Bytes& rgn);
// A width x height mask of the rectangles' union, top row first.
std::vector<bool> RegionMask(const std::vector<Box>& rects, int width, int height);
