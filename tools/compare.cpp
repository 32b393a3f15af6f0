/*
 * Measures how two pictures differ and tells it as text or as an enlarged picture. ComparePictures
 * counts the differing pixels and keeps the first one's place and colours, from which
 * DescribeComparison makes its sentence. DiffPicture does not use that result: it walks the
 * enlarged picture and compares again with the same Differ test, so count and colouring agree when
 * withAlpha is the same. Pixels are 0xAARRGGBB, in rows without padding.
 */
#include "tools/compare.h"

#include <algorithm>
#include <cstdio>

namespace {

uint32_t Pixel(const RgbaImage& image, int x, int y) {
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

bool Differ(uint32_t a, uint32_t b, bool withAlpha) {
    const uint32_t mask = withAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
    return (a & mask) != (b & mask);
}

// The alpha is added only when it is asked for and not opaque: 0x80102030 gives "#102030/80",
// 0xFF102030 gives "#102030".
std::string Hex(uint32_t pixel, bool withAlpha) {
    char text[16];
    if (withAlpha && (pixel >> 24) != 0xFF)
        std::snprintf(text, sizeof text, "#%06X/%02X", pixel & 0xFFFFFFu, pixel >> 24);
    else
        std::snprintf(text, sizeof text, "#%06X", pixel & 0xFFFFFFu);
    return text;
}

// How light a pixel looks, transparent counting as white: the darker of two has the ink.
int Lightness(uint32_t pixel, bool withAlpha) {
    // The weights below sum to 1000, so opaque white also reaches 255000 and ties with a
    // transparent pixel.
    if (withAlpha && (pixel >> 24) == 0) return 255 * 1000;
    return 299 * int((pixel >> 16) & 0xFF) + 587 * int((pixel >> 8) & 0xFF) +
           114 * int(pixel & 0xFF);
}

// A quarter of the pixel over white.
uint32_t Faded(uint32_t pixel, bool withAlpha) {
    const bool clear = withAlpha && (pixel >> 24) == 0;
    auto fade = [&](int shift) {
        const uint32_t v = clear ? 255 : (pixel >> shift) & 0xFF;
        // Division binds tighter than the shift, so the channel is mixed first: 0 becomes 191, 200
        // becomes 241 and 255 stays 255.
        return (v + 3 * 255) / 4 << shift;
    };
    return 0xFF000000u | fade(16) | fade(8) | fade(0);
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
            // The first difference replaces the whole result, with the count set to 1; later ones
            // only raise the count.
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

// Integer division rounds down: a width of 120 gives 8 (960 across), 300 gives 3 (900 across).
int DiffScale(int width) {
    // About 1000 pixels across, at most 8 times: the LCD at 8, the window at 2, and nothing
    // larger than the picture compared is made larger still.
    return width >= 500 ? (width >= 1000 ? 1 : 2) : std::min(8, std::max(1, 1000 / width));
}

Diff DiffPicture(const RgbaImage& expected, const RgbaImage& actual, bool withAlpha) {
    if (expected.width != actual.width || expected.height != actual.height) {
        const int scale = DiffScale(actual.width);
        Diff diff{actual.width * scale, actual.height * scale, {}};
        diff.pixels.assign(static_cast<size_t>(diff.width) * diff.height, kDiffOnlyInReference);
        return diff;
    }
    const int scale = DiffScale(expected.width);
    Diff diff{expected.width * scale, expected.height * scale, {}};
    diff.pixels.resize(static_cast<size_t>(diff.width) * diff.height);
    for (int y = 0; y < diff.height; ++y) {
        for (int x = 0; x < diff.width; ++x) {
            // Dividing by scale repeats a source pixel as a square block: at scale 8, columns 8 to
            // 15 all read column 1.
            const uint32_t e = Pixel(expected, x / scale, y / scale);
            const uint32_t a = Pixel(actual, x / scale, y / scale);
            uint32_t pixel;
            // When both look equally light, as transparent against opaque white, the pixel counts
            // as being only in the picture.
            if (Differ(e, a, withAlpha))
                pixel = Lightness(e, withAlpha) < Lightness(a, withAlpha) ? kDiffOnlyInReference
                                                                          : kDiffOnlyInPicture;
            else
                pixel = Faded(e, withAlpha);
            diff.pixels[static_cast<size_t>(y) * diff.width + x] = pixel;
        }
    }
    return diff;
}
