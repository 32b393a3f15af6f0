// The Windows GDI bridge of the drawing layer: the few platform calls the layer makes on
// Windows, behind plain types, none of them named like a macro of <windows.h> (DrawText...).
// Only win32_gdi.cpp includes <windows.h>; it includes no other header of the layer, whose
// names (RGB, BOOL, DWORD, CRect...) the platform's collide with.
#pragma once

#include <cstdint>

namespace win32gdi {

// A top-down 32-bit DIB section of width x height, zeroed: its handle (an HBITMAP), and its
// words in *words. nullptr when the platform refuses.
void* CreateDib(int width, int height, uint32_t** words);
void DeleteDib(void* dib);

struct Rect {
    int left, top, right, bottom;
};

// A logical font request, field for field as CreateFont takes it.
struct Font {
    int height, width, escapement, orientation, weight;
    uint8_t italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality,
        pitchAndFamily;
    char face[32];  // NUL-terminated
};

struct TextJob {
    void* dib = nullptr;         // the target, from CreateDib
    Rect clip{};                 // nothing is drawn outside it
    const Font* font = nullptr;  // nullptr: the memory context's default font
    uint32_t textColor = 0;      // COLORREF: red in the low byte
    uint32_t bkColor = 0;
    bool opaque = false;
    unsigned format = 0;  // DrawText's format
};

// DrawText into the DIB with a fresh memory context, font and clip, all released before it
// returns, and the batch flushed so the words can be read. The height of the text, or -1 when
// the platform could not draw.
int DrawTextInto(const TextJob& job, const char* text, int count, Rect rect);
// GetTextExtentPoint32 in the font; false when the platform could not measure.
bool TextExtent(const Font* font, const char* text, int count, int* width, int* height);

}  // namespace win32gdi
