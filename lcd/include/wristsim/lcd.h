// The device's LCD, for an application: a 102 x 64 screen of two colours, drawn only through
// these operations. Nothing here needs more than the C++ standard library.
//
// Coordinates are pixels from the top-left corner, y downwards. Whatever would fall outside
// the screen is cut off at its edges, so any int coordinates are safe. Drawing changes the
// LCD only; the device window shows it after the key or tick that drew it.
//
// The simulator creates and clears the LCD before the application's start; LcdCreate and
// LcdClear are for a program that runs the LCD itself (a test, a tool).
#pragma once

#include <cstdint>

constexpr int LCD_WIDTH = 102;
constexpr int LCD_HEIGHT = 64;
// Colours as 0x00BBGGRR words, red in the low byte.
constexpr std::uint32_t LCD_BACKGROUND = 156u | (207u << 8) | (99u << 16);
constexpr std::uint32_t LCD_INK = 0;

// Font classes of LcdText: character height x average width in pixels. Any other value
// draws like a class of height 10 and width 4.
constexpr int LCD_FONT_LARGE = 0;      // 13 x 5
constexpr int LCD_FONT_MEDIUM = 1;     // 11 x 5
constexpr int LCD_FONT_SMALL = 2;      // 10 x 5
constexpr int LCD_FONT_LARGE_ALT = 5;  // 13 x 5
constexpr int LCD_FONT_NARROW = 6;     // 12 x 4

void LcdCreate();
// The whole screen in LCD_BACKGROUND.
void LcdClear();
// In LCD_BACKGROUND, all four edges inclusive: (0, 0, 101, 63) is the whole screen;
// right = left - 1 (or bottom = top - 1) changes nothing.
void LcdEraseRect(int left, int top, int right, int bottom);
// In LCD_INK, both end points included; a line of length zero draws nothing.
void LcdLine(int x1, int y1, int x2, int y2);
// Chords 0.01 radian apart from startAngle while endAngle - 0.01 >= the accumulated angle;
// angle 0 points right and angles grow clockwise on the screen. Points are truncated toward
// zero.
void LcdArc(int cx, int cy, int radius, double startAngle, double endAngle);
// In LCD_INK over what is there, the first character cell's top-left corner at (x, y);
// clipped to x.., y.. and the screen.
void LcdText(int x, int y, const char* text, int fontClass);
// The title in the medium font, centred on the top line, with a black bar on each side when
// narrower than 90 pixels.
void LcdTitle(const char* text);

// A coordinate to whole pixels: toward zero; values beyond the int range saturate at its ends
// (NaN gives INT_MIN).
int LcdTruncate(double v);
