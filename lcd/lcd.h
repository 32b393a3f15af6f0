// The LCD canvas: the simulated device's 102 x 64 screen, g_bmpLcd, and the operations that
// create it and draw on it. Application code reaches the screen only through these.
//
// Every drawing operation opens a memory context of its own on g_bmpLcd, draws in black
// (LCD_INK) or LCD_BACKGROUND, and releases everything before it returns, so between calls
// the bitmap is selected nowhere and any reader may select it. Whatever would fall outside the
// canvas is cut off at its edges; any int coordinates are safe. Nothing repaints a window.
//
// Calling order: LcdCreate once, then LcdClear, then drawing in any order and number.
#pragma once

#include "platform/gdi/bitmap.h"

constexpr int LCD_WIDTH = 102;
constexpr int LCD_HEIGHT = 64;
constexpr COLORREF LCD_BACKGROUND = RGB(156, 207, 99);
constexpr COLORREF LCD_INK = RGB(0, 0, 0);

// Font classes of LcdText: character height and average width in pixels. Any other value
// draws like a class of height 10 and width 4.
constexpr int LCD_FONT_LARGE = 0;      // 13 x 5
constexpr int LCD_FONT_MEDIUM = 1;     // 11 x 5
constexpr int LCD_FONT_SMALL = 2;      // 10 x 5
constexpr int LCD_FONT_LARGE_ALT = 5;  // 13 x 5
constexpr int LCD_FONT_NARROW = 6;     // 12 x 4

// The LCD back buffer. Constructed empty during static initialisation, right after the
// application object; given its bitmap by LcdCreate; destroyed at exit, before that object.
extern CBitmap g_bmpLcd;

void LcdCreate();
void LcdClear();
// All four edges inclusive; right = left - 1 (or bottom = top - 1) changes nothing.
void LcdEraseRect(int left, int top, int right, int bottom);
// Both end points included; a line of length zero draws nothing.
void LcdLine(int x1, int y1, int x2, int y2);
// Chords 0.01 radian apart from startAngle while endAngle - 0.01 >= the accumulated angle;
// angles grow clockwise on the screen. Points are truncated toward zero.
void LcdArc(int cx, int cy, int radius, double startAngle, double endAngle);
// The first character cell's top-left corner at (x, y); clipped to x.., y.. and the canvas.
void LcdText(int x, int y, const char* text, int fontClass);
// Centred on the top line, with a black bar on each side when narrower than 90 pixels.
void LcdTitle(CString text);

// The title's bars for a text w pixels wide: over rows 1 to 10, columns 0 to a - 1 on the
// left and 101 - a to 101 on the right, a = (101 - w) / 2 - 3. False (no bars) from w = 90.
bool LcdTitleBars(int textWidth, CRect* left, CRect* right);

// Conversion of a coordinate to whole pixels: toward zero. Values beyond the int range
// saturate at its ends (NaN gives INT_MIN) instead of being undefined behaviour.
int LcdTruncate(double v);
