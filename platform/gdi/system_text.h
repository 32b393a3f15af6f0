// The platform's own text engine, where the system has one that can draw into our bitmaps.
// On Windows that is GDI: the logical font goes to CreateFont as it was requested, and
// DrawText draws into the DIB section behind the target CBitmap, so the glyphs are the ones
// the platform's font mapper picks. Everything else a context draws stays with our layer.
//
// CDC offers every DrawText and GetTextExtent here first. The engine declines (false) on
// systems without one, while FontEngineForceBuiltin is on, for a target without a platform
// bitmap, for a context with no font selected (its default font is the layer's built-in one,
// two colours as the LCD has, where the platform's default would be smoothed), and for a
// request it will not hand the platform (sizes past kSystemTextMaxSize); the context then
// uses the layer's own fonts (platform/gdi/font.h).
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/objects.h"

// What a context draws with: its target, its clip box and its text state.
struct SystemTextContext {
    CBitmap* target = nullptr;
    CRect clip;
    const LOGFONT* font = nullptr;  // nullptr: the context's default font (declined)
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    bool opaque = false;
};

// Heights and widths beyond this many pixels are not handed to the platform.
constexpr int kSystemTextMaxSize = 4096;

#ifdef _WIN32
// As CDC::DrawText (format 0 or DT_CENTER, prefixes, line breaks; clipped to *rect and the
// clip box); *height gets the height of the text drawn.
bool SystemDrawText(const SystemTextContext& dc, const char* text, int count, const CRect& rect,
                    UINT format, int* height);
// As CDC::GetTextExtent: one line, no prefix or line-break handling.
bool SystemTextExtent(const LOGFONT* font, const char* text, int count, CSize* size);
#else
inline bool SystemDrawText(const SystemTextContext&, const char*, int, const CRect&, UINT, int*) {
    return false;
}
inline bool SystemTextExtent(const LOGFONT*, const char*, int, CSize*) {
    return false;
}
#endif
