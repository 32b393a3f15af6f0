// Pictures and pixel sets for comparing what the screen shows with what is expected.
//
// An Image holds 0x00RRGGBB pixels. A PixelSet is a set of points of a plane, such as a window
// shape; Rect follows the X convention of a corner and a size. Comparisons answer with a
// gtest AssertionResult that counts and lists the differing pixels, and writes both pictures
// as PPM files beside the test program for a look at them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace xdesk {

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
};
std::ostream& operator<<(std::ostream& os, const Point& p);

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};
std::ostream& operator<<(std::ostream& os, const Rect& r);

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
    bool Empty() const { return pixels.empty(); }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    Image Crop(const Rect& r) const;
    Image Scaled(int factor) const;  // each pixel as a factor x factor block
    bool operator==(const Image& o) const {
        return width == o.width && height == o.height && pixels == o.pixels;
    }
    bool operator!=(const Image& o) const { return !(*this == o); }
};

// Binary PPM (P6, maxval 255); an empty image when the file is missing or malformed.
Image ReadPpm(const std::string& path);
bool WritePpm(const std::string& path, const Image& image);

class PixelSet {
public:
    PixelSet(int width, int height) : m_width(width), m_height(height), m_in(width * height) {}
    void Add(const Rect& r);  // clipped to the plane
    bool Contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height && m_in[y * m_width + x];
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    long Area() const;
    bool operator==(const PixelSet& o) const { return m_in == o.m_in; }

private:
    int m_width, m_height;
    std::vector<bool> m_in;
};

PixelSet SetOf(const std::vector<Rect>& rects, int width, int height);
// The rectangles of a region file as the resources hold it (a window's outline), in a set of
// the plane's size; an empty set and the reason when the file is missing or malformed.
PixelSet ReadRegionFile(const std::string& path, int width, int height, std::string* error);
// The points in one set and not the other, as a readable list (at most a few).
std::string DescribeDifference(const PixelSet& got, const PixelSet& want);

bool EqualInside(const Image& got, const Image& want, const PixelSet& mask);
// The pixels of `got` inside `mask` equal those of `want` (both the mask's size); `what`
// names the comparison in the message and the files written on a mismatch.
testing::AssertionResult SameInside(const Image& got, const Image& want, const PixelSet& mask,
                                    const std::string& what);
testing::AssertionResult Same(const Image& got, const Image& want, const std::string& what);

// Looks again and again, as what is shown follows input at the program's pace, until `look`
// gives `want` (inside `mask`), or patience runs out; the last look, for Same or SameInside.
Image LookUntilSame(const std::function<Image()>& look, const Image& want);
Image LookUntilSameInside(const std::function<Image()>& look, const Image& want,
                          const PixelSet& mask);

}  // namespace xdesk
