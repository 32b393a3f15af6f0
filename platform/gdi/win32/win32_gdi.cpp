/*
 * Draws and measures text with GDI, drawing into bitmaps whose pixel words the caller can also
 * reach directly. CreateDib returns the bitmap as an opaque handle along with its words,
 * DrawTextInto takes that handle back, and DeleteDib ends both. Each draw or measurement sets up
 * its own memory context and font and drops them on return, so no GDI state carries over between
 * calls.
 */
#include "platform/gdi/win32/win32_gdi.h"

#include <windows.h>

namespace win32gdi {
namespace {

HFONT MakeFont(const Font* f) {
    // With no font made, the context keeps the one it was created with.
    if (!f) return nullptr;
    return CreateFontA(f->height, f->width, f->escapement, f->orientation, f->weight, f->italic,
                       f->underline, f->strikeOut, f->charSet, f->outPrecision, f->clipPrecision,
                       f->quality, f->pitchAndFamily, f->face);
}

// A memory context compatible with the screen with the font selected, released on every way
// out; its own bitmap is put back before the context goes.
class MemoryContext {
public:
    MemoryContext(HBITMAP target, const Font* font) : m_dc(CreateCompatibleDC(nullptr)) {
        if (!m_dc) return;
        // Without a target the context keeps its initial bitmap, which is enough for measuring.
        if (target) m_oldBitmap = SelectObject(m_dc, target);
        m_font = MakeFont(font);
        if (m_font) m_oldFont = SelectObject(m_dc, m_font);
    }
    ~MemoryContext() {
        if (!m_dc) return;
        // The old objects go back first, because GDI does not delete a font that is still
        // selected, and a bitmap can be selected into only one context at a time.
        if (m_oldFont) SelectObject(m_dc, m_oldFont);
        if (m_oldBitmap) SelectObject(m_dc, m_oldBitmap);
        if (m_font) DeleteObject(m_font);
        DeleteDC(m_dc);
    }
    MemoryContext(const MemoryContext&) = delete;
    MemoryContext& operator=(const MemoryContext&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
    HFONT m_font = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    HGDIOBJ m_oldFont = nullptr;
};

}  // namespace

void* CreateDib(int width, int height, uint32_t** words) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: row 0 first, as the layer keeps them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // *words is written on success only; a failed call leaves the caller's pointer as it was.
    if (!dib || !bits) {
        if (dib) DeleteObject(dib);
        return nullptr;
    }
    // A new DIB section is zeroed by the system.
    *words = static_cast<uint32_t*>(bits);
    return dib;
}

void DeleteDib(void* dib) {
    if (dib) DeleteObject(static_cast<HBITMAP>(dib));
}

int DrawTextInto(const TextJob& job, const char* text, int count, Rect rect) {
    MemoryContext dc(static_cast<HBITMAP>(job.dib), job.font);
    // -1 says that nothing could be set up, as distinct from the 0 returned for an empty text.
    if (!dc.Get() || !job.dib) return -1;
    IntersectClipRect(dc.Get(), job.clip.left, job.clip.top, job.clip.right, job.clip.bottom);
    // The mask clears the top byte, which GDI would read as a palette flag rather than as colour.
    SetTextColor(dc.Get(), job.textColor & 0xFFFFFF);
    SetBkColor(dc.Get(), job.bkColor & 0xFFFFFF);
    SetBkMode(dc.Get(), job.opaque ? OPAQUE : TRANSPARENT);
    RECT r = {rect.left, rect.top, rect.right, rect.bottom};
    // A negative count never reaches DrawTextA, which takes -1 to mean text ended by a zero byte.
    const int height = count > 0 ? DrawTextA(dc.Get(), text, count, &r, job.format) : 0;
    // The words are read directly after this: nothing may stay in GDI's batch.
    GdiFlush();
    return height;
}

bool TextExtent(const Font* font, const char* text, int count, int* width, int* height) {
    MemoryContext dc(nullptr, font);
    if (!dc.Get()) return false;
    SIZE size = {0, 0};
    if (count > 0) {
        if (!GetTextExtentPoint32A(dc.Get(), text, count, &size)) return false;
    } else {
        // Empty text has no width but still measures one line high, taken from the font's metrics.
        TEXTMETRICA tm;
        if (!GetTextMetricsA(dc.Get(), &tm)) return false;
        size.cy = tm.tmHeight;
    }
    *width = size.cx;
    *height = size.cy;
    return true;
}

}  // namespace win32gdi
