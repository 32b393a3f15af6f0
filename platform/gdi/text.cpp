// Text drawing of the device context. A line is a run of bytes between line breaks; within it
// a prefix '&' is not drawn but underlines the character after it, and "&&" draws one '&'.
// Pens move in 64-bit integers: a rectangle may sit anywhere in the int range and a long line
// may run far past it, so only the pixels that survive clipping are ever turned back into int.
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/system_text.h"

namespace {

// One visible character of a line: the byte drawn and whether it is underlined, and how many
// bytes of the line it took.
struct Token {
    unsigned char c;
    bool underline;
    int length;
};

// The token at text[i], or length 0 when the rest is a lone trailing '&' (drawn as nothing).
Token NextToken(const char* text, int count, int i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c != '&') return Token{c, false, 1};
    if (i + 1 >= count) return Token{0, false, 0};
    unsigned char next = static_cast<unsigned char>(text[i + 1]);
    return Token{next, next != '&', 2};
}

int64_t LineWidth(const RealizedFont& font, const char* text, int count) {
    int64_t width = 0;
    for (int i = 0; i < count;) {
        Token t = NextToken(text, count, i);
        if (t.length == 0) break;
        width += font.Advance(t.c);
        i += t.length;
    }
    return width;
}

// The length of the line starting at text[i], and where the next line starts: CR LF is one
// break, a lone CR or LF another.
int LineEnd(const char* text, int count, int i, int* next) {
    int end = i;
    while (end < count && text[end] != '\r' && text[end] != '\n')
        ++end;
    *next = end;
    if (end < count)
        *next += (text[end] == '\r' && end + 1 < count && text[end + 1] == '\n') ? 2 : 1;
    return end;
}

int ClampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

CRect ClampedRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    return CRect(ClampToInt(left), ClampToInt(top), ClampToInt(right), ClampToInt(bottom));
}

}  // namespace

const LOGFONT* CDC::SelectedLogFont() const {
    return m_font && !m_font->IsNull() ? &m_font->LogFont() : nullptr;
}

const RealizedFont& CDC::Font() const {
    const CFont* wanted = m_font && !m_font->IsNull() ? m_font : nullptr;
    if (!m_realized || m_realizedFor != wanted) {
        m_realized = wanted ? RealizeFont(wanted->LogFont()) : DefaultFont();
        m_realizedFor = wanted;
    }
    return *m_realized;
}

CSize CDC::GetTextExtent(const char* text, int count) const {
    if (!text) count = 0;
    if (count < 0) count = static_cast<int>(std::strlen(text));
    CSize system;
    if (SystemTextExtent(SelectedLogFont(), text, count, &system)) return system;
    const RealizedFont& font = Font();
    int64_t width = 0;
    for (int i = 0; i < count; ++i)
        width += font.Advance(static_cast<unsigned char>(text[i]));
    return CSize(ClampToInt(width), font.Height());
}

int CDC::DrawText(const char* text, int count, CRect* rect, UINT format) {
    if (!m_created || !text || !rect) return 0;
    if (count < 0) count = static_cast<int>(std::strlen(text));
    const SystemTextContext system{Source(),    m_clip,    SelectedLogFont(),
                                   m_textColor, m_bkColor, m_bkMode == OPAQUE};
    int systemHeight = 0;
    if (SystemDrawText(system, text, count, *rect, format, &systemHeight)) {
        // The platform drew into the pixels without the bitmap seeing it: all it may have
        // reached counts as changed.
        if (CBitmap* target = Target()) target->Touch();
        CRect drawn;
        if (m_surface && drawn.IntersectRect(*rect, m_clip)) NoteChanged(drawn);
        return systemHeight;
    }
    const RealizedFont& font = Font();
    const int64_t lineHeight = font.Height();
    CRect visible;
    visible.IntersectRect(*rect, m_clip);
    int64_t top = rect->top;
    int64_t lines = 0;
    for (int i = 0, next = 0; i < count; i = next, top += lineHeight, ++lines) {
        const int end = LineEnd(text, count, i, &next);
        // Lines wholly above or below what can be seen cost nothing but their count.
        if (visible.IsRectEmpty() || top >= visible.bottom || top + lineHeight <= visible.top)
            continue;
        const bool center = (format & DT_CENTER) != 0;
        const int64_t width = center || m_bkMode == OPAQUE ? LineWidth(font, text + i, end - i) : 0;
        int64_t x = rect->left;
        if (center) x += (rect->Width() - width) / 2;
        if (m_bkMode == OPAQUE) {
            CRect cell, fill = ClampedRect(x, top, x + width, top + lineHeight);
            if (cell.IntersectRect(fill, visible)) FillClipped(cell, m_bkColor);
        }
        // Characters far left of the rectangle are skipped here (a glyph's ink never reaches
        // a line height and twice its advance past its cell), so the pen handed on fits an
        // int whatever the rectangle and the line's length.
        int start = i;
        while (start < end) {
            Token t = NextToken(text, end, start);
            const int advance = t.length ? font.Advance(t.c) : 0;
            if (t.length == 0 || x + 2 * advance + lineHeight >= visible.left) break;
            x += advance;
            start += t.length;
        }
        DrawTextLine(text + start, end - start, ClampToInt(x), ClampToInt(top + font.Ascent()),
                     *rect);
    }
    return ClampToInt(lines * lineHeight);
}

void CDC::DrawTextLine(const char* text, int count, int x, int baseline, const CRect& clip) {
    const RealizedFont& font = Font();
    CRect visible;
    if (!visible.IntersectRect(clip, m_clip)) return;
    // Past this the glyphs' ink cannot reach back into the box.
    const int64_t margin = font.Height() + 1;
    int64_t pen = x;
    for (int i = 0; i < count && pen - margin < visible.right;) {
        Token t = NextToken(text, count, i);
        if (t.length == 0) break;
        i += t.length;
        GlyphImage g = font.Glyph(t.c);
        const int64_t left = pen + g.left, top = int64_t{baseline} - g.top;
        // The glyph's box, cut to the text's rectangle here and to the clip box on writing;
        // only the part that remains is walked.
        CRect glyph, box = ClampedRect(left, top, left + g.width, top + g.rows);
        if (glyph.IntersectRect(box, clip)) {
            const uint32_t ink = CBitmap::ToPixel(m_textColor);
            WriteClipped(glyph, [&](int y, int from, int to, uint32_t* pixels) {
                const uint8_t* bits = g.bits + (y - top) * g.width + (from - left);
                for (int col = from; col < to; ++col, ++pixels)
                    if (*bits++) *pixels = ink;
            });
        }
        const int advance = font.Advance(t.c);
        if (t.underline) {
            const int64_t y = int64_t{baseline} + font.UnderlineOffset();
            CRect line, want = ClampedRect(pen, y, pen + advance, y + font.UnderlineThickness());
            if (line.IntersectRect(want, visible)) FillClipped(line, m_textColor);
        }
        pen += advance;
    }
}
