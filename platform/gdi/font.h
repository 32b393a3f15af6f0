// The font engine: turns a logical font request into a realised font that can measure and
// rasterise 8-bit text (Windows-1252). The platform's font mapper ranks fixed pitch above the
// face name, so a FIXED_PITCH request is matched with fontconfig to a monospace font
// (Liberation Mono first), rendered by FreeType at the requested character height with every
// character advancing by the requested average width. Glyphs are monochrome: no grey edges.
// When no font file can be found, or for a request the engine cannot serve, text falls back
// to a small built-in fixed-pitch bitmap font, so text never vanishes.
//
// FreeType faces are opened once and kept for the life of the process, as the platform keeps
// its font cache; a realised font per (file, height, width) is kept too. Single-threaded.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi/objects.h"

// One glyph, monochrome, relative to the pen position on the baseline: its top-left pixel is
// at (pen.x + left, baseline - top). bits holds width x rows bytes, 1 for ink, 0 for none.
struct GlyphImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    const uint8_t* bits = nullptr;
};

class RealizedFont {
public:
    virtual ~RealizedFont() = default;
    virtual int Ascent() const = 0;                      // cell top to baseline
    virtual int Descent() const = 0;                     // baseline to cell bottom
    int Height() const { return Ascent() + Descent(); }  // line height
    virtual int Advance(unsigned char c) const = 0;
    // The glyph of c; valid until the next call on this font.
    virtual GlyphImage Glyph(unsigned char c) const = 0;
    // Underline: rows below the baseline where it starts, and its thickness (>= 1).
    virtual int UnderlineOffset() const = 0;
    virtual int UnderlineThickness() const = 0;
    virtual bool IsBuiltin() const = 0;
};

// The realised font for a request; never null (the built-in font at worst).
std::shared_ptr<const RealizedFont> RealizeFont(const LOGFONT& request);
// The font of a context with no font selected: the built-in font at its own size.
std::shared_ptr<const RealizedFont> DefaultFont();

// For tests and for machines without fonts: when set, every request gets the built-in font.
void FontEngineForceBuiltin(bool force);
