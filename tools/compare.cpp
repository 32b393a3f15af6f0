#include "tools/compare.h"

#include <cstdio>

namespace {

uint32_t Pixel(const RgbaImage& image, int x, int y) {
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

bool Differ(uint32_t a, uint32_t b, bool withAlpha) {
    const uint32_t mask = withAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
    return (a & mask) != (b & mask);
}

std::string Hex(uint32_t pixel, bool withAlpha) {
    char text[16];
    if (withAlpha && (pixel >> 24) != 0xFF)
        std::snprintf(text, sizeof text, "#%06X/%02X", pixel & 0xFFFFFFu, pixel >> 24);
    else
        std::snprintf(text, sizeof text, "#%06X", pixel & 0xFFFFFFu);
    return text;
}

}  // namespace

Comparison ComparePictures(const RgbaImage& expected, const RgbaImage& actual, bool withAlpha) {
    Comparison c;
    c.sameSize = expected.width == actual.width && expected.height == actual.height;
    if (!c.sameSize) {
        c.differing = static_cast<long long>(expected.width) * expected.height;
        return c;
    }
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const uint32_t e = Pixel(expected, x, y), a = Pixel(actual, x, y);
            if (!Differ(e, a, withAlpha)) continue;
            if (c.differing++ == 0) c = Comparison{true, 1, x, y, e, a};
        }
    }
    return c;
}

std::string DescribeComparison(const Comparison& c, const RgbaImage& expected,
                               const RgbaImage& actual) {
    if (!c.sameSize)
        return "the picture is " + std::to_string(actual.width) + " x " +
               std::to_string(actual.height) + ", the reference " + std::to_string(expected.width) +
               " x " + std::to_string(expected.height);
    if (c.differing == 0) return "the picture equals the reference";
    const bool alpha = (c.expected >> 24) != (c.actual >> 24);
    return std::to_string(c.differing) + (c.differing == 1 ? " pixel differs" : " pixels differ") +
           "; the first at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + "): expected " +
           Hex(c.expected, alpha) + ", got " + Hex(c.actual, alpha);
}

std::vector<uint32_t> DiffPicture(const RgbaImage& expected, const RgbaImage& actual,
                                  bool withAlpha) {
    const bool sameSize = expected.width == actual.width && expected.height == actual.height;
    if (!sameSize)
        return std::vector<uint32_t>(static_cast<size_t>(actual.width) * actual.height,
                                     0xFFFF0000u);
    std::vector<uint32_t> out(static_cast<size_t>(expected.width) * expected.height);
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const uint32_t e = Pixel(expected, x, y);
            uint32_t pixel = 0xFFFF0000u;
            if (!Differ(e, Pixel(actual, x, y), withAlpha)) {
                // A quarter of the reference over white; transparent pixels count as white.
                const bool clear = withAlpha && (e >> 24) == 0;
                auto fade = [&](int shift) {
                    const uint32_t v = clear ? 255 : (e >> shift) & 0xFF;
                    return (v + 3 * 255) / 4 << shift;
                };
                pixel = 0xFF000000u | fade(16) | fade(8) | fade(0);
            }
            out[static_cast<size_t>(y) * expected.width + x] = pixel;
        }
    }
    return out;
}
