#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "converter/conv.h"
#include "lcd/lcd.h"
#include "tests/support/picture.h"

namespace {

// Black pixels of the thermometer in the start state (column end 70), by row; every other
// pixel of rows 47 to 63 is background.
const std::vector<std::pair<int, std::vector<std::pair<int, int>>>> kStartThermometer = {
    {49, {{54, 56}}},
    {50, {{7, 12}, {25, 25}, {35, 35}, {45, 45}, {55, 55}, {65, 65}, {75, 75}, {85, 85}}},
    {51, {{6, 13}, {25, 25}, {35, 35}, {45, 45}, {55, 55}, {65, 65}, {75, 75}, {85, 85}}},
    {52, {{5, 14}}},
    {53, {{5, 96}}},
    {54, {{5, 70}, {97, 97}}},
    {55, {{5, 70}, {97, 97}}},
    {56, {{5, 70}, {97, 97}}},
    {57, {{5, 96}}},
    {58, {{6, 13}}},
    {59, {{7, 12}, {25, 25}, {35, 35}, {45, 45}, {55, 55}, {65, 65}, {75, 75}, {85, 85}}},
    {60, {{25, 25}, {35, 35}, {45, 45}, {55, 55}, {65, 65}, {75, 75}, {85, 85}}},
    {61, {{54, 56}}},
};

std::string ThermometerPicture() {
    std::vector<std::string> rows(17, std::string(LCD_WIDTH, '.'));
    for (const auto& [y, spans] : kStartThermometer)
        for (auto [from, to] : spans)
            for (int x = from; x <= to; ++x)
                rows[y - 47][x] = '#';
    std::string picture;
    for (const auto& r : rows)
        picture += r + "\n";
    return picture;
}

// The LCD as drawn by `draw` on a canvas of its own; g_bmpLcd is given back as it was.
std::string Drawn(const std::function<void()>& draw, int top, int height) {
    CBitmap saved;
    saved.CreateBitmap(LCD_WIDTH, LCD_HEIGHT);
    for (int y = 0; y < LCD_HEIGHT; ++y)
        std::copy(g_bmpLcd.Row(y), g_bmpLcd.Row(y) + LCD_WIDTH, saved.Row(y));
    LcdClear();
    draw();
    std::string picture = PictureOf(g_bmpLcd, 0, top, LCD_WIDTH, height);
    for (int y = 0; y < LCD_HEIGHT; ++y)
        std::copy(saved.Row(y), saved.Row(y) + LCD_WIDTH, g_bmpLcd.Row(y));
    return picture;
}

class ScreenTest : public testing::Test {
protected:
    void SetUp() override {
        LcdCreate();
        LcdClear();
        ConvStart();
    }
    static void ExpectScreen(const char* title, const char* first, const char* second,
                             const char* firstValue, const char* secondValue) {
        std::string top = Drawn(
            [&] {
                LcdTitle(title);
                LcdText(0, 18, first, 5);
                LcdText(0, 32, second, 5);
                LcdText(70, 18, firstValue, 5);
                LcdText(70, 32, secondValue, 5);
            },
            0, 47);
        EXPECT_TRUE(PictureIs(g_bmpLcd, 0, 0, top)) << "title, labels and values";
    }
};

TEST_F(ScreenTest, StartScreen) {
    ExpectScreen("Convert F->C", "Fahrenheit", "Celsius", "= 60.0", "= 15.6");
    EXPECT_TRUE(PictureIs(g_bmpLcd, 0, 47, ThermometerPicture())) << "thermometer";
}

TEST_F(ScreenTest, CelsiusToFahrenheitScreen) {
    g_nConvMode = CONV_C_TO_F;
    g_fCelsius = -5.0f;
    ConvUpdate();
    ConvDrawScreen();
    ExpectScreen("Convert C->F", "Celsius", "Fahrenheit", "= -5.0", "= 23.0");
    for (int x = 15; x <= 96; ++x)
        EXPECT_EQ(g_bmpLcd.GetPixel(x, 55) == LCD_INK, x <= 50) << x;
}

// Whatever the keys, a press redraws only the value area (from x 70, rows 18 to 44) and the
// mercury rows 54 to 56 between x 15 and 96, and the screen reads as a fresh one would.
TEST_F(ScreenTest, KeysRedrawOnlyTheValuesAndTheMercury) {
    void (*keys[])() = {ConvLeft, ConvUp,   ConvUp,   ConvUp,    ConvUp,        ConvUp,
                        ConvUp,   ConvDown, ConvDown, ConvRight, ConvSideLower, ConvSideUpper};
    for (int round = 0; round < 12; ++round) {
        for (auto key : keys) {
            CBitmap before;
            before.CreateBitmap(LCD_WIDTH, LCD_HEIGHT);
            for (int y = 0; y < LCD_HEIGHT; ++y)
                std::copy(g_bmpLcd.Row(y), g_bmpLcd.Row(y) + LCD_WIDTH, before.Row(y));
            key();
            for (auto [x, y] : DifferingPixels(before, g_bmpLcd)) {
                bool values = x >= 70 && y >= 18 && y <= 44;
                bool mercury = x >= 15 && x <= 96 && y >= 54 && y <= 56;
                ASSERT_TRUE(values || mercury) << "pixel " << x << "," << y << " changed";
            }
        }
        ExpectScreen("Convert F->C", "Fahrenheit", "Celsius", g_szFahrenheit, g_szCelsius);
        // Down to -50 C and below the tube's left end, then back up past its right end.
        if (round == 5) g_fFahrenheit = -90.0f;
    }
}

}  // namespace
