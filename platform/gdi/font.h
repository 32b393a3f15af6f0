// The font engine: turns a logical font request into a realised font that can measure and
// rasterise 8-bit text (Windows-1252). Every request is served by one face, Liberation Mono
// Regular, compiled into the program (embedded_font.h) and rendered by FreeType from memory
// at the requested character height, a fixed-pitch request with every character advancing by
// the requested average width. Nothing is looked up at run time, so text has the same pixels
// on every machine with or without fonts installed. Glyphs are monochrome: no grey edges.
// Should FreeType refuse the face, or a request, text falls back to a small built-in
// fixed-pitch bitmap font, so text never vanishes.
//
// The face is opened once and kept for the life of the process, as the platform keeps its
// font cache; a realised font per (height, width, pitch) is kept too. Where FreeType is linked
// into the program, only the modules this face needs are registered and FREETYPE_PROPERTIES
// is not read. Single-threaded.
#pragma once

#include <cstddef>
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

// For tests: when set, every request gets the built-in font.
void FontEngineForceBuiltin(bool force);
// For tests: later requests are served from this font file's bytes (which must outlive the
// engine) instead of the compiled-in ones; null goes back to the compiled-in font. Fonts
// already realised stay usable.
void FontEngineUseFontDataForTesting(const unsigned char* data, size_t size);
