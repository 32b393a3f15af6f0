// The converter's screen: whole screens against committed golden pictures, the thermometer
// against its table, and what a key press may redraw.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/converter/conv.h"
#include "lcd/lcd.h"
#include "platform/gdi/font.h"
#include "tests/support/picture.h"
#include "tests/support/snapshot.h"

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

// The whole screen as committed in tests/converter/golden/NAME.txt: 64 rows of 102 pixels,
// '#' black, '.' background, drawn with the built-in font so that no machine's fonts move a
// pixel. A missing or short fixture fails; it is never written by the test.
testing::AssertionResult ScreenIs(const std::string& name) {
    const std::string path = std::string(CONVERTER_GOLDEN_DIR) + "/" + name + ".txt";
    std::ifstream in(path);
    if (!in) return testing::AssertionFailure() << "missing fixture " << path;
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> rows = ParsePicture(text.str());
    bool whole = rows.size() == size_t{LCD_HEIGHT};
    for (const std::string& row : rows)
        whole = whole && row.size() == size_t{LCD_WIDTH};
    if (!whole)
        return testing::AssertionFailure()
               << path << " is not a whole screen of " << LCD_WIDTH << " x " << LCD_HEIGHT;
    return PictureIs(g_bmpLcd, 0, 0, text.str()) << "\n(fixture " << path << ")";
}

class ScreenTest : public testing::Test {
protected:
    void SetUp() override {
        FontEngineForceBuiltin(true);
        LcdCreate();
        LcdClear();
        ConvStart();
    }
    void TearDown() override { FontEngineForceBuiltin(false); }
};

TEST_F(ScreenTest, StartScreen) {
    EXPECT_TRUE(ScreenIs("start"));
    EXPECT_TRUE(PictureIs(g_bmpLcd, 0, 47, ThermometerPicture())) << "thermometer";
}

// = 65.0 and = 18.3, the mercury three columns longer; nothing else moves.
TEST_F(ScreenTest, ScreenAfterOneKeyPress) {
    ConvUp();
    EXPECT_TRUE(ScreenIs("after_up"));
}

TEST_F(ScreenTest, CelsiusToFahrenheitScreen) {
    g_nConvMode = CONV_C_TO_F;
    g_fCelsius = -5.0f;
    ConvUpdate();
    ConvDrawScreen();
    EXPECT_TRUE(ScreenIs("celsius_to_fahrenheit"));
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
            Snapshot before(g_bmpLcd);
            key();
            for (auto [x, y] : DifferingPixels(before, g_bmpLcd)) {
                bool values = x >= 70 && y >= 18 && y <= 44;
                bool mercury = x >= 15 && x <= 96 && y >= 54 && y <= 56;
                ASSERT_TRUE(values || mercury) << "pixel " << x << "," << y << " changed";
            }
        }
        // Title, labels and values as a fresh screen of the same state has them (below them
        // a fresh screen may differ: a key-by-key column that ends at 15 keeps x = 15 black).
        Snapshot pressed(g_bmpLcd);
        ConvDrawScreen();
        EXPECT_TRUE(PictureIs(pressed, 0, 0, PictureOf(g_bmpLcd, 0, 0, LCD_WIDTH, 47)))
            << "round " << round << ": the texts drawn key by key";
        pressed.Restore(&g_bmpLcd);
        // Down to -50 C and below the tube's left end, then back up past its right end.
        if (round == 5) g_fFahrenheit = -90.0f;
    }
}

}  // namespace
