// The LCD face, the glyph tables: for every font request the programs make, the realised
// font as FreeType rendered it from the font file when the tables were generated
// (platform/gdi/fontgen), metrics and all 256 glyphs. font_tables.cpp is generated and
// committed; a test regenerates it and compares. Read-only.
#pragma once

#include <cstddef>
#include <cstdint>

// One glyph: its advance and its image relative to the pen on the baseline (as GlyphImage),
// the image's width x rows bits in kBakedBits from byte `bits` on, row after row with no
// padding, the first pixel in the byte's high bit.
struct BakedGlyph {
    int8_t advance;
    int8_t left;
    int8_t top;
    uint8_t width;
    uint8_t rows;
    uint16_t bits;
};

// The request a font answers (LOGFONT's height, width and whether it asked for fixed pitch)
// and the realised font's metrics.
struct BakedFont {
    int16_t lfHeight;
    int16_t lfWidth;
    bool fixedPitch;
    int8_t ascent;
    int8_t descent;
    int8_t underlineOffset;
    int8_t underlineThickness;
    const BakedGlyph* glyphs;  // 256, by Windows-1252 code
};

extern const uint8_t kBakedBits[];
extern const BakedFont kBakedFonts[];
extern const size_t kBakedFontCount;
