#include "platform/gdi/dc.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gdi/font.h"

CBrush CDC::s_stockBrush(CBrush::StockTag(), RGB(255, 255, 255));
CPen CDC::s_stockPen(CPen::StockTag(), RGB(0, 0, 0));
CFont CDC::s_stockFont{CFont::StockTag()};

CBitmap* CDC::MakeStockBitmap() {
    CBitmap* stock = new CBitmap;
    stock->CreateBitmap(1, 1);
    stock->m_stock = true;
    return stock;
}

void CDC::AttachSurface(CBitmap* surface, const CRect& clip) {
    if (!m_created) CreateCompatibleDC(nullptr);
    m_surface = surface;
    m_surfaceClip = clip;
    m_changed = CRect();
    UpdateClip();
}

void CDC::DetachSurface() {
    m_surface = nullptr;
    UpdateClip();
}

CFont* CDC::SelectObject(CFont* pFont) {
    if (!m_created || !pFont) return nullptr;
    m_realizedFor = nullptr;
    m_realized.reset();
    return std::exchange(m_font, pFont);
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return std::exchange(m_textColor, color);
}
COLORREF CDC::SetBkColor(COLORREF color) {
    return std::exchange(m_bkColor, color);
}
int CDC::SetBkMode(int mode) {
    return std::exchange(m_bkMode, mode);
}

void CDC::FillClipped(const CRect& rect, COLORREF color) {
    const uint32_t pixel = CBitmap::ToPixel(color);
    WriteClipped(rect, [pixel](int, int left, int right, uint32_t* pixels) {
        std::fill(pixels, pixels + (right - left), pixel);
    });
}

void CDC::FillRect(const CRect* rect, CBrush* brush) {
    if (!m_created || !rect || !brush || brush->IsNull()) return;
    FillClipped(*rect, brush->Color());
}

COLORREF CDC::GetPixel(int x, int y) const {
    if (!m_created || !m_clip.PtInRect(CPoint(x, y))) return CLR_INVALID;
    return Source()->GetPixel(x, y);
}

namespace {

int ClampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

// [lo, hi) narrowed to the values v for which f(v), non-decreasing, lies in [0, limit).
template <typename F>
void NarrowToSource(int64_t* lo, int64_t* hi, int64_t limit, F f) {
    auto first = [&](int64_t at_least) {
        int64_t a = *lo, b = *hi;
        while (a < b) {
            int64_t m = a + (b - a) / 2;
            if (f(m) >= at_least)
                b = m;
            else
                a = m + 1;
        }
        return a;
    };
    const int64_t from = first(0), to = first(limit);
    *lo = from;
    *hi = std::max(from, to);
}

int64_t Area(const CRect& r) {
    return r.Width() * r.Height();
}

}  // namespace

// A surface remembers its largest blit and what has been drawn over it since: a blit that
// repeats it from an unchanged source copies only what was drawn over, so a window's
// background, blitted whole in every paint, costs only the LCD's place after a press. A write
// to the surface that no context made (its bitmap's writable Row) makes it forget.
//
// Drawing over the remembered blit leaves a hole in it; a write that the bitmap saw and no
// context made leaves nothing known.
void CDC::NoteDrawnOver(CBitmap* target, const CRect& r) {
    CBitmap::Blit& blit = target->m_blit;
    if (blit.version != target->m_version) {
        blit = CBitmap::Blit();
        return;
    }
    CRect part;
    if (!part.IntersectRect(r, blit.covered)) return;
    blit.drawnOver.UnionRect(blit.drawnOver, part);
}

template <typename RowCopier>
bool CDC::RepeatBlit(const CBitmap& from, CPoint offset, const CRect& want, RowCopier copy) {
    CBitmap::Blit& blit = m_surface->m_blit;
    if (!blit.sourceStore || blit.version != m_surface->m_version ||
        blit.sourceStore != from.m_store || blit.sourceVersion != from.m_version ||
        blit.offset.x != offset.x || blit.offset.y != offset.y || !blit.covered.Covers(want))
        return false;
    CRect part;
    if (part.IntersectRect(blit.drawnOver, want)) WriteClippedRows(part, copy, false);
    // The copy counted itself as drawn over; the blit is whole again.
    blit.drawnOver = CRect();
    blit.covered = want;  // what was drawn over outside it is no longer claimed
    return true;
}

// The largest blit is kept: a window's background, under the smaller ones drawn over it.
void CDC::RememberBlit(const CBitmap& from, CPoint offset, const CRect& covered) {
    CBitmap::Blit& blit = m_surface->m_blit;
    if (blit.sourceStore && blit.version == m_surface->m_version &&
        Area(blit.covered) > Area(covered))
        return;
    blit = {from.m_store, from.m_version, offset, covered, CRect(), m_surface->m_version};
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
    if (!m_created || !src || !src->m_created || rop != SRCCOPY) return FALSE;
    const CBitmap* from = src->Source();
    // The destination of the source pixels that exist; the clip box is applied on writing.
    const int64_t x0 = std::max<int64_t>(x, int64_t{x} - xSrc);
    const int64_t x1 = std::min(int64_t{x} + width, int64_t{x} - xSrc + from->Width());
    const int64_t y0 = std::max<int64_t>(y, int64_t{y} - ySrc);
    const int64_t y1 = std::min(int64_t{y} + height, int64_t{y} - ySrc + from->Height());
    if (x0 >= x1 || y0 >= y1) return TRUE;
    const CRect dest(ClampToInt(x0), ClampToInt(y0), ClampToInt(x1), ClampToInt(y1));
    if (dest.IsRectEmpty()) return TRUE;                           // all of it past the int range
    const int64_t dx = int64_t{xSrc} - x, dy = int64_t{ySrc} - y;  // source minus destination
    // A copy within one bitmap reads its source from a copy taken first, so that no pixel is
    // overwritten before it is read.
    std::vector<uint32_t> staged;
    if (from == Target()) {
        staged.reserve(static_cast<size_t>(dest.Width() * dest.Height()));
        for (int row = dest.top; row < dest.bottom; ++row) {
            const uint32_t* s = from->Row(static_cast<int>(row + dy)) + (dest.left + dx);
            staged.insert(staged.end(), s, s + dest.Width());
        }
    }
    const bool onSurface = m_surface != nullptr;
    auto copyRow = [&](int row, int left, int right, uint32_t* pixels) {
        const uint32_t* s =
            staged.empty() ? from->Row(static_cast<int>(row + dy)) + (left + dx)
                           : staged.data() + (row - dest.top) * dest.Width() + (left - dest.left);
        int first = 0, last = right - left;
        if (onSurface) {
            if (std::memcmp(s, pixels, sizeof(uint32_t) * static_cast<size_t>(last)) == 0) return;
            while (s[first] == pixels[first])
                ++first;
            while (s[last - 1] == pixels[last - 1])
                --last;
            NoteChanged(CRect(left + first, row, left + last, row + 1));
        }
        std::copy(s + first, s + last, pixels + first);
    };
    // Only a surface remembers a blit, and only one from another bitmap.
    const bool remembered = onSurface && staged.empty() && dx >= INT_MIN && dx <= INT_MAX &&
                            dy >= INT_MIN && dy <= INT_MAX;
    const CPoint offset(static_cast<int>(dx), static_cast<int>(dy));
    CRect want;
    if (!want.IntersectRect(dest, m_clip)) return TRUE;
    if (remembered && RepeatBlit(*from, offset, want, copyRow)) return TRUE;
    WriteClippedRows(dest, copyRow, false);
    if (remembered) RememberBlit(*from, offset, want);
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc,
                     int srcWidth, int srcHeight, DWORD rop) {
    if (!m_created || !src || !src->m_created || rop != SRCCOPY) return FALSE;
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return FALSE;
    const CBitmap* from = src->Source();
    // Nearest pixel: destination column dx takes source column xSrc + (dx - x) * srcWidth /
    // width, which never decreases along the row, so the columns whose source exists are
    // one run; the same holds for rows.
    auto sourceX = [&](int64_t dx) { return xSrc + (dx - x) * srcWidth / width; };
    auto sourceY = [&](int64_t dy) { return ySrc + (dy - y) * srcHeight / height; };
    int64_t x0 = x, x1 = std::min<int64_t>(int64_t{x} + width, INT32_MAX);
    int64_t y0 = y, y1 = std::min<int64_t>(int64_t{y} + height, INT32_MAX);
    NarrowToSource(&x0, &x1, from->Width(), sourceX);
    NarrowToSource(&y0, &y1, from->Height(), sourceY);
    if (x0 >= x1 || y0 >= y1) return TRUE;
    WriteClipped(CRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                       static_cast<int>(y1)),
                 [&](int row, int left, int right, uint32_t* pixels) {
                     const uint32_t* s = from->Row(static_cast<int>(sourceY(row)));
                     for (int col = left; col < right; ++col)
                         *pixels++ = s[sourceX(col)];
                 });
    return TRUE;
}
