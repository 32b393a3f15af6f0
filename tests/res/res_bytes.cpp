/*
 * Loads files and resources into byte vectors and decodes integers, pictures and region rectangles
 * from them. The decoders build on Le16, which yields 0 beyond the end of the data, so a zero may
 * mean a short buffer and callers check sizes where that matters. Absent input likewise gives
 * empty bytes.
 */
#include "tests/res/res_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/res/resources.h"

Bytes ReadFile(const std::string& path, bool* ok) {
    // ok reports only whether the file opened; a file that did not open also reads as empty.
    std::ifstream in(path, std::ios::binary);
    *ok = bool(in);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes ReadCommitted(const std::string& name) {
    bool ok = false;
    Bytes b = ReadFile(std::string(RES_SOURCE_DIR) + "/" + name, &ok);
    // The failure is recorded without stopping the test, so the caller carries on with empty
    // bytes.
    if (!ok) ADD_FAILURE() << "missing committed file res/" << name;
    return b;
}

Bytes ResourceBytes(const char* name, const char* type) {
    HRSRC h = FindResource(nullptr, name, type);
    const auto* p = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, h)));
    return p ? Bytes(p, p + SizeofResource(nullptr, h)) : Bytes();
}

uint16_t Le16(const Bytes& b, size_t at) {
    return at + 2 <= b.size() ? uint16_t(b[at] | b[at + 1] << 8) : 0;
}
uint32_t Le32(const Bytes& b, size_t at) {
    // Each half has its own bounds check: with only two bytes left, they form the low half and the
    // high half is 0.
    return uint32_t(Le16(b, at)) | uint32_t(Le16(b, at + 2)) << 16;
}
int32_t LeI32(const Bytes& b, size_t at) {
    return int32_t(Le32(b, at));
}

bool DecodePicture(const Bytes& dib, Picture* out) {
    if (dib.size() < 40 + 1024 || Le32(dib, 0) != 40 || Le16(dib, 14) != 8) return false;
    int w = LeI32(dib, 4), h = LeI32(dib, 8);
    // Rows are padded to a multiple of four bytes, so a width of 202 takes 204.
    size_t stride = (size_t(w) + 3) / 4 * 4;
    // The sign checks come first, so a stride computed from a negative width is never used.
    if (w <= 0 || h <= 0 || dib.size() < 40 + 1024 + stride * size_t(h)) return false;
    out->width = w;
    out->height = h;
    out->pixels.assign(size_t(w) * h, Rgb{0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stored bottom up, hence h - 1 - y. The pixel byte selects a four-byte
            // palette entry after the 40-byte header, stored as blue, green, red.
            size_t entry = 40 + 4 * size_t(dib[40 + 1024 + stride * size_t(h - 1 - y) + x]);
            out->pixels[size_t(y) * w + x] = {dib[entry + 2], dib[entry + 1], dib[entry]};
        }
    return true;
}

std::vector<Box> RegionRects(const Bytes& rgn) {
    uint32_t count = Le32(rgn, 8);
    std::vector<Box> rects;
    // The size test must come first, or the subtraction would wrap around. Dividing the size
    // instead of multiplying the count keeps a huge count from overflowing.
    if (rgn.size() < 32 || (rgn.size() - 32) / 16 < count) return rects;
    for (uint32_t i = 0; i < count; ++i) {
        size_t at = 32 + 16 * size_t(i);
        rects.push_back(
            {LeI32(rgn, at), LeI32(rgn, at + 4), LeI32(rgn, at + 8), LeI32(rgn, at + 12)});
    }
    return rects;
}

std::vector<bool> RegionMask(const std::vector<Box>& rects, int width, int height) {
    std::vector<bool> mask(size_t(width) * height, false);
    // Rectangles are clipped to the mask, so parts outside it are dropped without notice.
    for (const Box& r : rects)
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, height); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, width); ++x)
                mask[size_t(y) * width + x] = true;
    return mask;
}
