#include "platform/gdi/dc.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gdi/font.h"

CDC::CDC() {
    m_stockBitmap.CreateBitmap(1, 1);
    m_stockBrush.CreateSolidBrush(RGB(255, 255, 255));
    m_stockPen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
}

CDC::~CDC() {
    DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC*) {
    if (m_created) return FALSE;
    m_created = true;
    m_bitmap = &m_stockBitmap;
    m_stockBitmap.m_selectedInto = this;
    m_brush = &m_stockBrush;
    m_pen = &m_stockPen;
    m_font = &m_stockFont;
    m_pos = CPoint();
    UpdateClip();
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!m_created) return FALSE;
    if (m_bitmap) m_bitmap->m_selectedInto = nullptr;
    m_bitmap = nullptr;
    m_brush = nullptr;
    m_pen = nullptr;
    m_font = nullptr;
    m_realized.reset();
    m_realizedFor = nullptr;
    m_created = false;
    UpdateClip();
    return TRUE;
}

void CDC::AttachSurface(CBitmap* surface, const CRect& clip) {
    if (!m_created) CreateCompatibleDC(nullptr);
    m_surface = surface;
    m_surfaceClip = clip;
    UpdateClip();
}

void CDC::DetachSurface() {
    m_surface = nullptr;
    UpdateClip();
}

void CDC::UpdateClip() {
    CBitmap* target = m_created ? Target() : nullptr;
    if (!target) {
        m_clip = CRect();
        return;
    }
    m_clip = target->Bounds();
    if (m_surface) m_clip.IntersectRect(m_clip, m_surfaceClip);
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    if (!m_created || !pBitmap || pBitmap->IsNull()) return nullptr;
    if (pBitmap->m_selectedInto && pBitmap->m_selectedInto != this) return nullptr;
    CBitmap* previous = m_bitmap;
    previous->m_selectedInto = nullptr;
    pBitmap->m_selectedInto = this;
    m_bitmap = pBitmap;
    UpdateClip();
    return previous;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    if (!m_created || !pBrush) return nullptr;
    return std::exchange(m_brush, pBrush);
}

CPen* CDC::SelectObject(CPen* pPen) {
    if (!m_created || !pPen) return nullptr;
    return std::exchange(m_pen, pPen);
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
    CRect r;
    if (!r.IntersectRect(rect, m_clip)) return;
    uint32_t pixel = CBitmap::ToPixel(color);
    CBitmap* target = Target();
    for (int y = r.top; y < r.bottom; ++y)
        std::fill(target->Row(y) + r.left, target->Row(y) + r.right, pixel);
}

void CDC::PlotClipped(int x, int y, COLORREF color, const CRect& extraClip) {
    CPoint p(x, y);
    if (!m_clip.PtInRect(p) || !extraClip.PtInRect(p)) return;
    Target()->Row(y)[x] = CBitmap::ToPixel(color);
}

void CDC::FillRect(const CRect* rect, CBrush* brush) {
    if (!m_created || !rect || !brush || brush->IsNull()) return;
    FillClipped(*rect, brush->Color());
}

CPoint CDC::MoveTo(int x, int y) {
    return std::exchange(m_pos, CPoint(x, y));
}

COLORREF CDC::GetPixel(int x, int y) const {
    if (!m_created || !m_clip.PtInRect(CPoint(x, y))) return CLR_INVALID;
    return Target()->GetPixel(x, y);
}

namespace {

// The destination span [lo, hi) of a copy of `len` pixels to `dst` from `src`, limited to the
// destination clip [clipLo, clipHi) and to source pixels that exist, [0, srcLen).
void CopySpan(int64_t dst, int64_t len, int64_t src, int64_t clipLo, int64_t clipHi, int64_t srcLen,
              int64_t* lo, int64_t* hi) {
    *lo = std::max({dst, clipLo, dst - src});
    *hi = std::min({dst + len, clipHi, dst + (srcLen - src)});
}

}  // namespace

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
    if (!m_created || !src || !src->m_created || rop != SRCCOPY) return FALSE;
    const CBitmap* from = src->Target();
    int64_t x0, x1, y0, y1;
    CopySpan(x, width, xSrc, m_clip.left, m_clip.right, from->Width(), &x0, &x1);
    CopySpan(y, height, ySrc, m_clip.top, m_clip.bottom, from->Height(), &y0, &y1);
    if (x0 >= x1 || y0 >= y1) return TRUE;
    CBitmap* to = Target();
    // Rows are staged so a copy within one bitmap reads each row before it is overwritten.
    std::vector<uint32_t> row(static_cast<size_t>(x1 - x0));
    bool upwards = from == to && ySrc < y;
    for (int64_t i = 0; i < y1 - y0; ++i) {
        int64_t dy = upwards ? y1 - 1 - i : y0 + i;
        const uint32_t* s = from->Row(static_cast<int>(dy - y + ySrc)) + (x0 - x + xSrc);
        std::copy(s, s + row.size(), row.begin());
        std::copy(row.begin(), row.end(), to->Row(static_cast<int>(dy)) + x0);
    }
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc,
                     int srcWidth, int srcHeight, DWORD rop) {
    if (!m_created || !src || !src->m_created || rop != SRCCOPY) return FALSE;
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return FALSE;
    const CBitmap* from = src->Target();
    CRect dest;
    CRect want(x, y, static_cast<int>(std::min<int64_t>(int64_t{x} + width, INT32_MAX)),
               static_cast<int>(std::min<int64_t>(int64_t{y} + height, INT32_MAX)));
    if (!dest.IntersectRect(want, m_clip)) return TRUE;
    CBitmap* to = Target();
    for (int dy = dest.top; dy < dest.bottom; ++dy) {
        int64_t sy = ySrc + (int64_t{dy} - y) * srcHeight / height;
        if (sy < 0 || sy >= from->Height()) continue;
        const uint32_t* s = from->Row(static_cast<int>(sy));
        uint32_t* d = to->Row(dy);
        for (int dx = dest.left; dx < dest.right; ++dx) {
            int64_t sx = xSrc + (int64_t{dx} - x) * srcWidth / width;
            if (sx >= 0 && sx < from->Width()) d[dx] = s[sx];
        }
    }
    return TRUE;
}
