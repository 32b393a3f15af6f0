// The device's LCD, for an application: a 102 x 64 screen of two colours, drawn only through
// these operations. Nothing here needs more than the C++ standard library.
//
// Coordinates are pixels from the top-left corner, y downwards. Whatever would fall outside
// the screen is cut off at its edges, so any int coordinates are safe. Drawing changes the
// LCD only; the device window shows it after the key or tick that drew it.
//
// The simulator creates and clears the LCD before the application's start. Text is one byte
// a character, in the code page of docs/lcd.md (not UTF-8: write a degree sign as "\xB0").
//
// Settings: LcdSave and LcdLoad keep small values by name between runs, each replaced whole
// or not at all. A key is 1 to 32 characters of A-Z a-z 0-9 '_' '-' '.', neither starting
// with '.' nor holding ".."; a value is 0 to 4096 bytes. A call outside those limits answers false
// and writes nothing.
#pragma once

#include <cstddef>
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

// The whole screen in LCD_BACKGROUND.
void LcdClear();
// In LCD_BACKGROUND, all four edges inclusive: (0, 0, 101, 63) is the whole screen;
// right = left - 1 (or bottom = top - 1) changes nothing.
void LcdEraseRect(int left, int top, int right, int bottom);
// In LCD_INK, both end points included; a line of length zero draws nothing.
void LcdLine(int x1, int y1, int x2, int y2);
// Chords 0.01 radian apart from startAngle while endAngle - 0.01 >= the accumulated angle;
// angle 0 points right and angles grow clockwise on the screen. Points are truncated toward
// zero. An angle that is not finite draws nothing.
void LcdArc(int cx, int cy, int radius, double startAngle, double endAngle);
// In LCD_INK over what is there, the first character cell's top-left corner at (x, y);
// clipped to x.., y.. and the screen.
void LcdText(int x, int y, const char* text, int fontClass);
// The title in the medium font, centred on the top line, with a black bar on each side when
// narrower than 90 pixels.
void LcdTitle(const char* text);

// One pixel, in LCD_INK when ink, else in LCD_BACKGROUND.
void LcdPixel(int x, int y, bool ink);
// In LCD_INK, all four edges inclusive, as LcdEraseRect.
void LcdFillRect(int left, int top, int right, int bottom);
// Ink becomes background and background ink, all four edges inclusive.
void LcdInvertRect(int left, int top, int right, int bottom);
// A picture of width x height pixels at (x, y), one bit a pixel: each row is (width + 7) / 8
// bytes, the most significant bit first; 1 draws LCD_INK, 0 leaves the screen as it is.
// Nothing is drawn for a null picture or a width or height under 1.
void LcdBitmap(int x, int y, int width, int height, const unsigned char* rows);
// The advance LcdText gives the text's longest line in the font class, in pixels (0 for
// null or empty text).
int LcdTextWidth(const char* text, int fontClass);

// The simulator's time of day: the local time in the window and on the page, lcdshot's own
// clock (--time, --wait) in lcdshot. weekday 0 is Sunday.
struct LcdTime {
    int year, month, day, hour, minute, second, millisecond, weekday;
};
LcdTime LcdNow();

// Keeps size bytes under key for the next run; true when they are kept.
bool LcdSave(const char* key, const void* data, size_t size);
// Reads the value of key into data; true only for a value of exactly size bytes (data is
// left as it was otherwise: no value, another size, a damaged file).
bool LcdLoad(const char* key, void* data, size_t size);

// A coordinate to whole pixels: toward zero; values beyond the int range saturate at its ends
// (NaN gives INT_MIN).
int LcdTruncate(double v);
