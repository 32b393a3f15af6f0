/*
 * Feeds fuzz bytes to the PPM and PNG decoders through one shared path: the bytes become a stream,
 * which is decoded as 102 x 64 and, if the decoder reports another small size, decoded again at
 * that size.
 */
#include "fuzz/image_targets.h"

#include <cstdio>
#include <string>
#include <vector>

#include "tools/image_decode.h"

namespace {

using Decoder = ReadOutcome (*)(FILE*, int, int, RgbaImage*, std::vector<uint32_t>*, std::string*);

// The bytes as a seekable stream: in memory where the C library can, else a temporary file.
FILE* StreamOf(const uint8_t* data, size_t size) {
#ifdef __GLIBC__
    return fmemopen(const_cast<uint8_t*>(data), size, "rb");
#else
    FILE* f = std::tmpfile();
    // The write leaves the position at the end, so the stream is rewound before a decoder reads
    // it.
    if (f && (std::fwrite(data, 1, size, f) != size || std::fseek(f, 0, SEEK_SET) != 0)) {
        std::fclose(f);
        return nullptr;
    }
    return f;
#endif
}

void Decode(Decoder decode, const uint8_t* data, size_t size) {
    if (size == 0) return;  // fmemopen refuses an empty buffer
    FILE* f = StreamOf(data, size);
    if (!f) return;
    RgbaImage image;
    std::vector<uint32_t> pixels;
    std::string error;
    ReadOutcome outcome = decode(f, 102, 64, &image, &pixels, &error);
    // The product is taken in 64 bits, since two large header values could overflow an int.
    if (outcome == ReadOutcome::OtherSize &&
        static_cast<int64_t>(image.width) * image.height <= 1 << 16 &&
        std::fseek(f, 0, SEEK_SET) == 0) {
        // Copied first, because the decoder is given the same image to fill.
        const int width = image.width, height = image.height;
        outcome = decode(f, width, height, &image, &pixels, &error);
    }
    if (outcome == ReadOutcome::Read) {
        // The volatile read of the last pixel is kept by the compiler, so a sanitizer can catch a
        // pixel buffer that is too short.
        volatile uint32_t sink = image.pixels[static_cast<size_t>(image.width) * image.height - 1];
        (void)sink;
    }
    std::fclose(f);
}

}  // namespace

void FuzzPpm(const uint8_t* data, size_t size) {
    Decode(DecodePpm, data, size);
}

void FuzzPng(const uint8_t* data, size_t size) {
    if (kDecodesPng) Decode(DecodePng, data, size);
}
