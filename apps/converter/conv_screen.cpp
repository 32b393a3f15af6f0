#include <wristsim/lcd.h>

#include <cstdio>
#include <initializer_list>

#include "apps/converter/conv.h"

namespace {

constexpr int kTextX = 0;
constexpr int kValueX = 70;
constexpr int kFirstLineY = 18;
constexpr int kSecondLineY = 32;
constexpr int kTubeLeft = 15;
constexpr int kTubeRight = 96;

// Drawn from the Celsius text buffer, as the value texts are; the values overwrite it later.
void DrawLabel(int y, const char* label) {
    std::snprintf(g_szCelsius, sizeof g_szCelsius, "%s", label);
    LcdText(kTextX, y, g_szCelsius, LCD_FONT_LARGE_ALT);
}

void DrawThermometerFrame() {
    for (int radius = 5; radius >= 1; --radius)
        LcdArc(10, 55, radius, 0.0, 6.3);
    LcdLine(kTubeLeft, 53, kTubeRight, 53);
    LcdLine(kTubeLeft, 57, kTubeRight, 57);
    LcdLine(97, 54, 97, 56);
    LcdLine(55, 49, 55, 51);
    LcdLine(55, 59, 55, 61);
    LcdLine(54, 49, 56, 49);
    LcdLine(54, 61, 56, 61);
    for (int x : {45, 35, 25, 65, 75, 85}) {
        LcdLine(x, 50, x, 51);
        LcdLine(x, 59, x, 60);
    }
}

// The mercury's last column: one pixel per degree Celsius, 0 C at x = 55, kept in the tube.
int ColumnEnd() {
    int end = LcdTruncate(55.0 + double{g_fCelsius});
    if (end < kTubeLeft) return kTubeLeft;
    return end > kTubeRight ? kTubeRight : end;
}

}  // namespace

void ConvDrawScreen() {
    bool fToC = g_nConvMode == CONV_F_TO_C;
    LcdClear();
    LcdTitle(fToC ? "Convert F->C" : "Convert C->F");
    DrawLabel(kFirstLineY, fToC ? "Fahrenheit" : "Celsius");
    DrawLabel(kSecondLineY, fToC ? "Celsius" : "Fahrenheit");
    DrawThermometerFrame();
    ConvDrawValues();
}

void ConvDrawValues() {
    int end = ColumnEnd();
    // Bounded: at large magnitudes the text would not fit its buffer and is cut instead.
    std::snprintf(g_szCelsius, sizeof g_szCelsius, "= %.1f", double{g_fCelsius});
    std::snprintf(g_szFahrenheit, sizeof g_szFahrenheit, "= %.1f", double{g_fFahrenheit});
    LcdEraseRect(75, kFirstLineY, 101, 44);
    bool fToC = g_nConvMode == CONV_F_TO_C;
    LcdText(kValueX, kFirstLineY, fToC ? g_szFahrenheit : g_szCelsius, LCD_FONT_LARGE_ALT);
    LcdText(kValueX, kSecondLineY, fToC ? g_szCelsius : g_szFahrenheit, LCD_FONT_LARGE_ALT);
    for (int y = 54; y <= 56; ++y)
        LcdLine(kTubeLeft, y, end, y);
    LcdEraseRect(end + 1, 54, kTubeRight, 56);
}
