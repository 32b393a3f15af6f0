// The binary PPM reader (DecodePpm, tools/image_decode.h).
#include <climits>
#include <cstring>
#include <string>

#include "tools/image_decode.h"

namespace {

constexpr long kMaxMaxval = 65535;

bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The next byte of the header; a comment, from '#' to the end of its line, reads as the line
// end that closes it, as Netpbm's own reader takes it: white space wherever it stands.
int HeaderChar(FILE* f) {
    int c = std::fgetc(f);
    if (c == '#') do
            c = std::fgetc(f);
        while (c != EOF && c != '\n' && c != '\r');
    return c;
}

// One number of the header, after white space, ended by one white space character (the one
// after maxval is the last byte before the raster).
bool HeaderNumber(FILE* f, const char* what, long min, long max, long* value, std::string* error) {
    int c = HeaderChar(f);
    while (IsBlank(c))
        c = HeaderChar(f);
    long long v = 0;  // long is 32 bits on Windows
    bool digits = false, tooLarge = false;
    for (; c >= '0' && c <= '9'; c = HeaderChar(f)) {
        digits = true;
        if (!tooLarge) v = v * 10 + (c - '0');
        tooLarge = tooLarge || v > max;
    }
    if (!digits || !IsBlank(c)) {
        *error = c == EOF ? std::string("the PPM ends in its header")
                          : std::string("not a binary PPM: its ") + what +
                                " is not a number followed by white space";
        return false;
    }
    if (tooLarge || v < min) {
        *error = std::string("the PPM's ") + what + " is not from " + std::to_string(min) + " to " +
                 std::to_string(max);
        return false;
    }
    *value = static_cast<long>(v);
    return true;
}

// Row y of the raster into pixels; false when a sample is above maxval.
bool UnpackRow(const uint8_t* row, long width, long maxval, const uint8_t* scale, uint32_t* out) {
    const bool wide = maxval > 255;
    for (long x = 0; x < width; ++x) {
        uint32_t rgb = 0;
        for (int i = 0; i < 3; ++i) {
            const size_t at = static_cast<size_t>(x * 3 + i);
            const uint32_t v = wide ? uint32_t{row[2 * at]} << 8 | row[2 * at + 1] : row[at];
            if (v > static_cast<uint32_t>(maxval)) return false;
            rgb = rgb << 8 | scale[v];
        }
        out[x] = 0xFF000000u | rgb;
    }
    return true;
}

}  // namespace

ReadOutcome DecodePpm(FILE* f, int width, int height, RgbaImage* image,
                      std::vector<uint32_t>* pixels, std::string* error) {
    long w = 0, h = 0, maxval = 0;
    if (std::fgetc(f) != 'P' || std::fgetc(f) != '6') {
        *error = "not a binary PPM (its first bytes are not P6)";
        return ReadOutcome::Failed;
    }
    if (!IsBlank(HeaderChar(f))) {
        *error = "not a binary PPM: no white space after its P6";
        return ReadOutcome::Failed;
    }
    if (!HeaderNumber(f, "width", 1, INT_MAX, &w, error) ||
        !HeaderNumber(f, "height", 1, INT_MAX, &h, error) ||
        !HeaderNumber(f, "maxval", 1, kMaxMaxval, &maxval, error))
        return ReadOutcome::Failed;
    *image = RgbaImage{static_cast<int>(w), static_cast<int>(h), nullptr};
    if (w != width || h != height) return ReadOutcome::OtherSize;

    std::vector<uint8_t> scale(static_cast<size_t>(maxval) + 1);
    for (long v = 0; v <= maxval; ++v)
        scale[static_cast<size_t>(v)] = ScaleSample(static_cast<uint32_t>(v), maxval);
    pixels->resize(static_cast<size_t>(w) * h);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3 * (maxval > 255 ? 2 : 1));
    for (long y = 0; y < h; ++y) {
        if (std::fread(row.data(), 1, row.size(), f) != row.size()) {
            *error = "the PPM ends early";
            return ReadOutcome::Failed;
        }
        if (!UnpackRow(row.data(), w, maxval, scale.data(),
                       pixels->data() + static_cast<size_t>(y) * w)) {
            *error = "the PPM has a sample above its maxval " + std::to_string(maxval);
            return ReadOutcome::Failed;
        }
    }
    image->pixels = pixels->data();
    return ReadOutcome::Read;
}
