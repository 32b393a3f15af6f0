// References made by hand, as other programs write them: PPM with any header and maxval, PNG
// of any kind libpng writes, and PNG files of a header alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/tools/lcdshot_fixture.h"

// The picture's pixels as PPM samples of maxval (two bytes each, most significant first,
// above 255), each round(v * maxval / 255), after the header given whole ("P6\n2 1\n255\n").
void WritePpmAs(const fs::path& path, const Picture& p, const std::string& header, int maxval);

struct PngKind {
    const char* name;
    int bitDepth;   // 8 or 16; a palette is 8
    int colorType;  // PNG_COLOR_TYPE_RGB, _RGB_ALPHA or _PALETTE
    bool interlaced = false;
    double gamma = 0;  // a gAMA chunk when not 0
};
// The opaque picture as a PNG of the kind (at most 256 colours for a palette).
void WritePngAs(const fs::path& path, const Picture& p, const PngKind& kind);

// The signature and an IHDR saying width x height, and nothing more.
void WritePngHeader(const fs::path& path, uint32_t width, uint32_t height, int bitDepth,
                    int colorType);
