/*
 * Turns a list of window rectangles into a byte mask and scaled input rectangles, clipping both
 * through one helper so that they cover the same area. A null list stands for the whole window, a
 * non-null one with count 0 for none of it.
 */
#include "platform/window/sdl/sdl_region.h"

#include <algorithm>
#include <cstring>

namespace {

// The rectangle within a width x height window; empty (right <= left) when it misses it.
native::Rect Clipped(const native::Rect& r, int width, int height) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width),
            std::min(r.bottom, height)};
}

bool Empty(const native::Rect& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

}  // namespace

bool HasSoftwareFramebuffer(const char* driver) {
    return driver && std::strcmp(driver, "x11") == 0;
}

std::vector<uint8_t> InsideMask(int width, int height, const native::Rect* rects, size_t count) {
    // A negative size cast to size_t could ask for an enormous mask.
    width = std::max(width, 0);
    height = std::max(height, 0);
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> mask(size, rects ? 0 : 1);
    for (size_t i = 0; rects && i < count; ++i) {
        const native::Rect r = Clipped(rects[i], width, height);
        // In a window 10 wide, 12..15 clips to 12..10, a start outside the row.
        if (Empty(r)) continue;
        for (int y = r.top; y < r.bottom; ++y)
            std::fill_n(mask.begin() + static_cast<ptrdiff_t>(y) * width + r.left, r.right - r.left,
                        uint8_t{1});
    }
    return mask;
}

void MaskRow(const uint32_t* rgb, const uint8_t* inside, int count, uint32_t* argb) {
    // At alpha 255 the premultiplied colour equals the plain one, so nothing is multiplied.
    for (int i = 0; i < count; ++i)
        argb[i] = inside[i] ? 0xFF000000u | rgb[i] : 0u;
}

std::vector<native::Rect> InputRegion(int width, int height, const native::Rect* rects,
                                      size_t count, int scale) {
    const native::Rect whole{0, 0, width, height};
    if (!rects) {
        rects = &whole;
        count = 1;
    }
    std::vector<native::Rect> region;
    for (size_t i = 0; i < count; ++i) {
        const native::Rect r = Clipped(rects[i], width, height);
        if (Empty(r)) continue;
        // Scaled only after clipping, as width is unscaled: at width 10 and scale 2, 8..12 becomes
        // 8..10, then 16..20.
        region.push_back({r.left * scale, r.top * scale, r.right * scale, r.bottom * scale});
    }
    return region;
}

std::string FailedCall(const char* call, const char* sdlError) {
    std::string line = std::string(call ? call : "SDL") + " failed";
    // Null and empty text both fall through to the fixed wording.
    if (sdlError && *sdlError) return line + ": " + sdlError;
    return line + " (SDL gave no reason)";
}
