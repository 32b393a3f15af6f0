// The readers behind ReadImage, on a stream that is already open (a file, or bytes in memory
// for the fuzz targets): each reads its header, stops there with ReadOutcome::OtherSize when
// the picture is not width x height, and otherwise reads exactly its width x height pixels,
// whatever the rest of the stream holds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/image_file.h"

// Netpbm's binary PPM (P6) as Netpbm defines it: comments wherever white space may be, maxval
// 1 to 65535 (two bytes a sample, most significant first, above 255), each sample v scaled to
// round(v * 255 / maxval).
ReadOutcome DecodePpm(FILE* f, int width, int height, RgbaImage* image,
                      std::vector<uint32_t>* pixels, std::string* error);

// Whether this build reads PNG (Debian has no libpng for Windows or for Emscripten).
extern const bool kDecodesPng;
// PNG in its stored values: palette and grey expanded, 16-bit samples scaled as above,
// transparency as alpha; gamma, colour profiles and text are not read. libpng's limits are
// the picture's size and a few chunks of bounded size.
ReadOutcome DecodePng(FILE* f, int width, int height, RgbaImage* image,
                      std::vector<uint32_t>* pixels, std::string* error);

// round(v * 255 / maxval), for 0 <= v <= maxval <= 65535.
inline uint8_t ScaleSample(uint32_t v, uint32_t maxval) {
    return static_cast<uint8_t>((v * 255 + maxval / 2) / maxval);
}
