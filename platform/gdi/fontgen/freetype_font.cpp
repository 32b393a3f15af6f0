#include "platform/gdi/fontgen/freetype_font.h"

#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Windows-1252's 0x80..0x9F; its five unassigned bytes become the C1 controls, as the
// platform's own conversion makes them. Every other byte is Latin-1.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

FT_ULong ToUnicode(unsigned char c) {
    return c >= 0x80 && c <= 0x9F ? kCp1252High[c - 0x80] : c;
}

// Beyond this any request is nonsense for a 102-pixel screen; it keeps FreeType's sizes and
// our sums in range.
constexpr int kMaxPixels = 512;
// The character height of a request that leaves it to the mapper (lfHeight 0).
constexpr int kDefaultEm = 12;

int ClampedPixels(int v) {
    return v < 0 ? (v < -kMaxPixels ? kMaxPixels : -v) : std::min(v, kMaxPixels);
}

// The autohinter gives crisper one-bit glyphs than the fonts' own bytecode once the font is
// squeezed horizontally, which every LCD font is.
constexpr FT_Int32 kLoadFlags =
    FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_RENDER;

class FreeTypeFont : public RealizedFont {
public:
    // Sets up a size of its own on the shared face; null when FreeType refuses the size.
    static std::shared_ptr<FreeTypeFont> Create(FT_Face face, int lfHeight, int lfWidth,
                                                bool fixedPitch);

    int Ascent() const override { return m_ascent; }
    int Descent() const override { return m_descent; }
    int Advance(unsigned char c) const override {
        return m_fixedAdvance > 0 ? m_fixedAdvance : Load(c).advance;
    }
    GlyphImage Glyph(unsigned char c) const override {
        const Cached& g = Load(c);
        return GlyphImage{g.left, g.top, g.width, g.rows, g.bits.data()};
    }
    int UnderlineOffset() const override { return m_underlineOffset; }
    int UnderlineThickness() const override { return m_underlineThickness; }
    bool IsBuiltin() const override { return false; }

private:
    struct Cached {
        bool loaded = false;
        int advance = 0;
        int left = 0, top = 0, width = 0, rows = 0;
        std::vector<uint8_t> bits;
    };
    FreeTypeFont(FT_Face face, FT_Size size) : m_face(face), m_size(size) {}
    const Cached& Load(unsigned char c) const;

    FT_Face m_face;
    FT_Size m_size;  // owned by the face, which outlives every font
    int m_ascent = 0, m_descent = 0, m_fixedAdvance = 0;
    int m_underlineOffset = 0, m_underlineThickness = 1;
    mutable std::array<Cached, 256> m_glyphs;
};

std::shared_ptr<FreeTypeFont> FreeTypeFont::Create(FT_Face face, int lfHeight, int lfWidth,
                                                   bool fixedPitch) {
    const FT_Long em = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    FT_F26Dot6 emY = int64_t{ClampedPixels(lfHeight)} * 64;
    if (lfHeight == 0) emY = kDefaultEm * 64;
    if (lfHeight > 0 && face->ascender - face->descender > 0)
        emY = emY * em / (face->ascender - face->descender);  // a cell height
    // The average width scales the font horizontally; for a monospace font it is the advance.
    FT_F26Dot6 emX = emY;
    const int width = ClampedPixels(lfWidth);
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const FT_Long average =
        os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : face->max_advance_width;
    if (width > 0 && average > 0) emX = int64_t{width} * 64 * em / average;
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0) return nullptr;
    FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_NOMINAL, std::max<FT_F26Dot6>(emX, 64),
                               std::max<FT_F26Dot6>(emY, 64), 0, 0};
    if (FT_Activate_Size(size) != 0 || FT_Request_Size(face, &request) != 0) {
        FT_Done_Size(size);
        return nullptr;
    }
    std::shared_ptr<FreeTypeFont> font(new FreeTypeFont(face, size));
    const FT_Size_Metrics& m = size->metrics;
    font->m_ascent = std::max<int>(0, (m.ascender + 32) >> 6);
    font->m_descent = std::max<int>(0, (-m.descender + 32) >> 6);
    if (lfHeight > 0) {  // the cell height is what was asked for, whatever the rounding
        font->m_ascent = std::min(font->m_ascent, ClampedPixels(lfHeight));
        font->m_descent = ClampedPixels(lfHeight) - font->m_ascent;
    }
    if (fixedPitch && width > 0) font->m_fixedAdvance = width;
    // FreeType gives the underline's centre; we want its first row below the baseline.
    const double centre = -FT_MulFix(face->underline_position, m.y_scale) / 64.0;
    const int thickness =
        std::max(1, static_cast<int>(FT_MulFix(face->underline_thickness, m.y_scale) + 32) >> 6);
    int offset = static_cast<int>(std::lround(centre - thickness / 2.0));
    font->m_underlineOffset = std::clamp(offset, 0, std::max(0, font->m_descent - thickness));
    font->m_underlineThickness = thickness;
    return font;
}

const FreeTypeFont::Cached& FreeTypeFont::Load(unsigned char c) const {
    Cached& g = m_glyphs[c];
    if (g.loaded) return g;
    g.loaded = true;
    FT_GlyphSlot slot = m_face->glyph;
    if (FT_Activate_Size(m_size) != 0 || FT_Load_Char(m_face, ToUnicode(c), kLoadFlags) != 0)
        return g;  // a glyph FreeType cannot give draws nothing
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& b = slot->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_MONO && b.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(b.width);
    g.rows = static_cast<int>(b.rows);
    g.bits.assign(static_cast<size_t>(g.width) * g.rows, 0);
    for (int y = 0; y < g.rows; ++y) {
        const unsigned char* row = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
        for (int x = 0; x < g.width; ++x) {
            bool ink = b.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1
                                                          : row[x] >= 128;
            g.bits[static_cast<size_t>(y) * g.width + x] = ink;
        }
    }
    return g;
}

}  // namespace

std::shared_ptr<const RealizedFont> MakeFreeTypeFont(FT_Face face, int lfHeight, int lfWidth,
                                                     bool fixedPitch) {
    return FreeTypeFont::Create(face, lfHeight, lfWidth, fixedPitch);
}
