/*
 * Draws and measures text with plain GDI calls and reads bitmaps back, giving tests a reference to
 * compare with. The functions keep no state between calls: each makes the device contexts, fonts
 * and bitmaps it needs and frees them before returning. Bitmaps passed in as handles stay the
 * caller's and are not deleted.
 */
#include "tests/win/gdi_probe.h"

#include <windows.h>

#include <cstdlib>

namespace gdi_probe {

// The height is negated because GDI takes a negative value as the character height and a positive
// one as the cell height, so 13 is requested as -13.
win32gdi::Font LcdFont(int height, int width) {
    win32gdi::Font f{-height,
                     width,
                     0,
                     0,
                     FW_NORMAL,
                     0,
                     0,
                     0,
                     DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS,
                     DRAFT_QUALITY,
                     FIXED_PITCH,
                     {}};
    lstrcpynA(f.face, "Arial", sizeof f.face);
    return f;
}

namespace {

HFONT Make(const win32gdi::Font& f) {
    return CreateFontA(f.height, f.width, f.escapement, f.orientation, f.weight, f.italic,
                       f.underline, f.strikeOut, f.charSet, f.outPrecision, f.clipPrecision,
                       f.quality, f.pitchAndFamily, f.face);
}

}  // namespace

Ink DrawnOnCompatibleBitmap(int width, int height, uint32_t background, const win32gdi::Font& f,
                            const std::string& text, int x, int y, int right, int bottom,
                            unsigned format, uint32_t ink) {
    HDC screen = GetDC(nullptr);
    // The screen's context is used because a new memory context holds a monochrome bitmap, and a
    // bitmap compatible with that would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(background);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, brush);
    HFONT font = Make(f);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    RECT r = {x, y, right, bottom};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
    Ink out;
    // Rows form the outer loop, which gives the order by row, then column, that Ink promises and a
    // direct comparison needs.
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            if (GetPixel(dc, px, py) == ink) out.emplace_back(px, py);
    // The old objects go back first, since GDI objects should not be deleted while selected into a
    // context.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return out;
}

int ExtentOf(const win32gdi::Font& f, const std::string& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = Make(f);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return size.cx;
}

uint32_t PixelOf(void* bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    // GDI allows a bitmap in only one context at a time, so the caller must not have it selected
    // elsewhere.
    HGDIOBJ old = SelectObject(dc, static_cast<HBITMAP>(bitmap));
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

bool Is32BitDibOver(void* bitmap, const void* words, int width, int height) {
    DIBSECTION dib;
    // GetObject fills a whole DIBSECTION only for a DIB section; for other bitmaps it returns a
    // smaller size, which ends the check here.
    if (GetObjectW(static_cast<HBITMAP>(bitmap), sizeof dib, &dib) != sizeof dib) return false;
    // The system reports the height without its sign: the row order shows in the pixels.
    return dib.dsBm.bmBits == words && dib.dsBmih.biBitCount == 32 && dib.dsBmih.biWidth == width &&
           std::abs(dib.dsBmih.biHeight) == height;
}

}  // namespace gdi_probe
