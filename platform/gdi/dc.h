// CDC: a device context drawing into the bitmap selected into it (a memory context), or into a
// window's surface (a paint context). It starts with the platform's defaults: the 1 x 1 stock
// bitmap (a memory context draws nothing until a bitmap of its own is selected), a white
// brush, a black one-pixel pen, the built-in font, black text, opaque background mode and
// current position (0, 0). Making, selecting into and dropping a context is cheap (no heap), so
// every drawing call may have a context of its own.
//
// Every pixel write, fills, lines, text and blits alike, is cut to the context's clip box (the
// target's bounds, narrowed by a paint context to the part being painted): any int coordinates
// are safe, and a blit reads only source pixels that exist.
//
// A context on a surface keeps the bounding box of the pixels its drawing changed, so that only
// that part need be shown anew; a blit that finds its pixels already there changes nothing.
//
// LineTo draws from the current position up to, not including, its end point and leaves the
// current position there.
#pragma once

#include <memory>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/objects.h"

class RealizedFont;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_CENTER = 0x0001;

constexpr DWORD SRCCOPY = 0x00CC0020;

class CDC {
public:
    CDC() = default;
    virtual ~CDC() { DeleteDC(); }
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context; the reference context is not needed (there is one screen format).
    BOOL CreateCompatibleDC(CDC* pDC);
    // Deselects whatever bitmap is still selected; the context can be created anew.
    BOOL DeleteDC();

    // Each returns the object replaced (the stock object at first), or nullptr on failure:
    // a bitmap already selected into another context cannot be selected.
    CBitmap* SelectObject(CBitmap* pBitmap);
    CBrush* SelectObject(CBrush* pBrush);
    CPen* SelectObject(CPen* pPen);
    CFont* SelectObject(CFont* pFont);

    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    int SetBkMode(int mode);

    void FillRect(const CRect* rect, CBrush* brush);
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);

    // Format 0 (left, top) or DT_CENTER. CR, LF and CR LF break lines; '&' underlines the
    // next character and "&&" draws one '&'; tabs are not expanded. Clipped to *rect and the
    // clip box. In OPAQUE mode each line's cells are first filled with the background colour.
    // Returns the height of the text drawn.
    int DrawText(const char* text, int count, CRect* rect, UINT format);
    int DrawText(const CString& text, CRect* rect, UINT format) {
        return DrawText(text, text.GetLength(), rect, format);
    }
    // The extent of one line in the selected font (no prefix or line-break handling).
    CSize GetTextExtent(const char* text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }

    // SRCCOPY only; other operations do nothing and give FALSE.
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
    // Nearest-pixel stretch (the platform's default stretch mode for colour bitmaps).
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);

    COLORREF GetPixel(int x, int y) const;
    CRect GetClipBox() const { return m_clip; }

protected:
    // A context drawing into a surface it does not select, such as a window's.
    void AttachSurface(CBitmap* surface, const CRect& clip);
    void DetachSurface();
    // What drawing has changed on the surface since it was attached (see the top).
    CRect ChangedBox() const { return m_changed; }

    // Selects pBitmap without handing back the one it replaces; false when it cannot be.
    bool SelectBitmap(CBitmap* pBitmap);

private:
    // Made on first use and kept for the life of the process, for contexts made during exit.
    static CBitmap* StockBitmap() {
        static CBitmap* const stock = MakeStockBitmap();
        return stock;
    }
    static CBitmap* MakeStockBitmap();
    static CBrush s_stockBrush;
    static CPen s_stockPen;
    static CFont s_stockFont;

    // What is drawn into: nullptr while a memory context has the stock bitmap.
    CBitmap* Target() const { return m_surface ? m_surface : m_bitmap; }
    // What is read from: the target, or the stock bitmap.
    CBitmap* Source() const {
        CBitmap* target = Target();
        return target ? target : StockBitmap();
    }
    void UpdateClip();
    // The choke point, the only code that turns coordinates into the target's memory: rect is
    // cut to the clip box and each row that remains handed to write(y, left, right, pixels),
    // pixels pointing at (left, y) and holding right - left pixels.
    template <typename RowWriter>
    void WriteClipped(const CRect& rect, RowWriter write) {
        WriteClippedRows(rect, write, true);
    }
    // The same, counting as changed on a surface only what write notes itself (NoteChanged).
    template <typename RowWriter>
    void WriteClippedRows(const CRect& rect, RowWriter write, bool countWhole);
    void NoteChanged(const CRect& r);
    // The surface's remembered blit (dc.cpp).
    static void NoteDrawnOver(CBitmap* target, const CRect& r);
    template <typename RowCopier>
    bool RepeatBlit(const CBitmap& from, CPoint offset, const CRect& want, RowCopier copy);
    void RememberBlit(const CBitmap& from, CPoint offset, const CRect& covered);
    void FillClipped(const CRect& rect, COLORREF color);
    const RealizedFont& Font() const;
    const LOGFONT* SelectedLogFont() const;  // nullptr: the default font
    void DrawTextLine(const char* text, int count, int x, int baseline, const CRect& clip);

    bool m_created = false;
    // nullptr: the stock bitmap, so that making a context reads nothing.
    CBitmap* m_bitmap = nullptr;
    CBitmap* m_surface = nullptr;
    CBrush* m_brush = nullptr;
    CPen* m_pen = nullptr;
    CFont* m_font = nullptr;
    mutable std::shared_ptr<const RealizedFont> m_realized;
    mutable const CFont* m_realizedFor = nullptr;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    CPoint m_pos;
    CRect m_clip;
    CRect m_surfaceClip;
    CRect m_changed;  // on the surface; see ChangedBox
};

inline BOOL CDC::CreateCompatibleDC(CDC*) {
    if (m_created) return FALSE;
    m_created = true;
    m_bitmap = nullptr;
    m_brush = &s_stockBrush;
    m_pen = &s_stockPen;
    m_font = &s_stockFont;
    m_pos = CPoint();
    UpdateClip();
    return TRUE;
}

inline BOOL CDC::DeleteDC() {
    if (!m_created) return FALSE;
    if (m_bitmap) m_bitmap->m_selectedInto = nullptr;
    m_bitmap = nullptr;
    m_brush = nullptr;
    m_pen = nullptr;
    m_font = nullptr;
    m_realized.reset();
    m_realizedFor = nullptr;
    m_created = false;
    m_clip = CRect();
    return TRUE;
}

inline void CDC::UpdateClip() {
    const CBitmap* target = m_created ? Target() : nullptr;
    m_clip = target ? target->Bounds() : CRect();
    if (target && m_surface) m_clip.IntersectRect(m_clip, m_surfaceClip);
}

inline bool CDC::SelectBitmap(CBitmap* pBitmap) {
    if (!m_created || !pBitmap || pBitmap->IsNull()) return false;
    // The stock bitmap is never marked, so it is free for every context.
    if (pBitmap->m_selectedInto && pBitmap->m_selectedInto != this) return false;
    if (m_bitmap) m_bitmap->m_selectedInto = nullptr;
    m_bitmap = pBitmap->m_stock ? nullptr : pBitmap;
    if (m_bitmap) m_bitmap->m_selectedInto = this;
    UpdateClip();
    return true;
}

inline CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    CBitmap* previous = m_bitmap;
    if (!SelectBitmap(pBitmap)) return nullptr;
    return previous ? previous : StockBitmap();
}

inline CBrush* CDC::SelectObject(CBrush* pBrush) {
    if (!m_created || !pBrush) return nullptr;
    CBrush* previous = m_brush;
    m_brush = pBrush;
    return previous;
}

inline CPen* CDC::SelectObject(CPen* pPen) {
    if (!m_created || !pPen) return nullptr;
    CPen* previous = m_pen;
    m_pen = pPen;
    return previous;
}

inline CPoint CDC::MoveTo(int x, int y) {
    const CPoint previous = m_pos;
    m_pos = CPoint(x, y);
    return previous;
}

inline void CDC::NoteChanged(const CRect& r) {
    m_changed.UnionRect(m_changed, r);
}

template <typename RowWriter>
void CDC::WriteClippedRows(const CRect& rect, RowWriter write, bool countWhole) {
    CRect r;
    if (!r.IntersectRect(rect, m_clip)) return;
    if (countWhole && m_surface) NoteChanged(r);
    CBitmap* target = Target();
    if (target->m_blit.sourceStore) NoteDrawnOver(target, r);
    for (int y = r.top; y < r.bottom; ++y)
        write(y, r.left, r.right, target->Row(y) + r.left);
    // These writes are the context's, and known.
    if (target->m_blit.sourceStore) target->m_blit.version = target->m_version;
}

// A memory context with one bitmap selected for the context's whole life, selected back out on
// every way out: the scoped form of CreateCompatibleDC and SelectObject that every drawing call
// and every reader of a bitmap uses.
class CBitmapDC : public CDC {
public:
    explicit CBitmapDC(CBitmap* bitmap) {
        CreateCompatibleDC(nullptr);
        SelectBitmap(bitmap);
    }
    // ~CDC's DeleteDC selects the bitmap out.
};

// Selects a brush, pen or font into a context and the object it replaced back at scope end.
template <typename T>
class CSelection {
public:
    CSelection(CDC& dc, T* object) : m_dc(dc), m_previous(dc.SelectObject(object)) {}
    ~CSelection() {
        if (m_previous) m_dc.SelectObject(m_previous);
    }
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;

private:
    CDC& m_dc;
    T* m_previous;
};
