// The font engine: turns a logical font request into a realised font that can measure and
// rasterise 8-bit text (Windows-1252). The requests the programs make are served from the
// LCD face: glyph tables rendered at build time from one font file as FreeType renders it
// (font_tables.h; the file is WRISTSIM_FONT_FILE, and the tables, a modified version of it
// under its licence, do not take its reserved name): metrics and monochrome glyphs (no grey edges), the same pixels on every
// machine with no font file or font engine at run time. Face name, weight and slant are not
// looked at. Any other request is served by a small built-in fixed-pitch bitmap font laid
// out to the request, so text never vanishes.
//
// A realised font per request is kept for the life of the process, as the platform keeps its
// font cache. Single-threaded.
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
// For tests: how many distinct requests have been served by the built-in font because no
// table answers them (not counting FontEngineForceBuiltin's). Not on Windows.
int FontEngineFallbacks();
