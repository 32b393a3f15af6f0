// What the Windows tests ask of GDI directly, behind plain types (gdi_probe.cpp alone includes
// <windows.h>): the platform's own drawing, to hold our layer's results against.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/win32/win32_gdi.h"

namespace gdi_probe {

using Ink = std::vector<std::pair<int, int>>;  // sorted by row, then column

// The LCD's font request of this character height and average width (0: the font's own).
win32gdi::Font LcdFont(int height, int width);

// What GDI's DrawText leaves in the colour `ink` on a width x height bitmap compatible with the
// screen (not a DIB section), filled with `background` first, text drawn transparent in the
// rectangle (x, y)-(right, bottom) with the format.
Ink DrawnOnCompatibleBitmap(int width, int height, uint32_t background, const win32gdi::Font& f,
                            const std::string& text, int x, int y, int right, int bottom,
                            unsigned format, uint32_t ink);
// The width GetTextExtentPoint32 gives the text in the font.
int ExtentOf(const win32gdi::Font& f, const std::string& text);
// The colour GDI reads at (x, y) of the bitmap (a CBitmap's NativeHandle), as a COLORREF.
uint32_t PixelOf(void* bitmap, int x, int y);
// Whether the bitmap is a DIB section of 32 bits per pixel and this size over these words.
bool Is32BitDibOver(void* bitmap, const void* words, int width, int height);

}  // namespace gdi_probe
