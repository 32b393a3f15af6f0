/*
 * Drives the converter through its global state and checks the numbers, the value texts and the
 * mercury column that result. The fixture draws a fresh start screen for each test; after that a
 * test either calls the key functions, which do the whole update themselves, or writes the input
 * global and asks for the recalculation and redraw explicitly. Expected floats are compared
 * exactly, so a change in the precision or order of the arithmetic shows up here.
 */
#include "apps/converter/conv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "lcd/lcd.h"
#include "tests/support/picture.h"
#include "tests/support/snapshot.h"

namespace {

class ConvTest : public testing::Test {
protected:
    void SetUp() override {
        LcdCreate();
        LcdClear();
        ConvStart();
    }
    // Puts the input at a temperature and redraws as a key press would.
    static void SetFahrenheit(float f) {
        // Writing the global bypasses the keys, so the other scale is derived first and the texts
        // and mercury are drawn from it afterwards.
        g_fFahrenheit = f;
        ConvUpdate();
        ConvDrawValues();
    }
};

TEST_F(ConvTest, StartState) {
    EXPECT_EQ(g_nConvMode, CONV_F_TO_C);
    EXPECT_EQ(g_fFahrenheit, 60.0f);
    EXPECT_EQ(g_fCelsius, 15.55555534362793f);
    EXPECT_STREQ(g_szFahrenheit, "= 60.0");
    EXPECT_STREQ(g_szCelsius, "= 15.6");
}

TEST_F(ConvTest, KeysMoveTheInputAndDeriveCelsiusInDouble) {
    struct Case {
        const char* keys;  // l r u d, from the start state
        float fahrenheit, celsius;
        const char *fText, *cText;
    } cases[] = {
        {"l", 59.0f, 15.0f, "= 59.0", "= 15.0"},
        {"r", 61.0f, 16.11111068725586f, "= 61.0", "= 16.1"},
        {"u", 65.0f, 18.33333396911621f, "= 65.0", "= 18.3"},
        {"dddd", 40.0f, 4.44444465637207f, "= 40.0", "= 4.4"},
        {"ddddddl", 29.0f, -1.6666666269302368f, "= 29.0", "= -1.7"},
    };
    for (const Case& c : cases) {
        // Each row starts again from 60 F: "ddddddl" is 60 - 6 * 5 - 1 = 29.
        ConvStart();
        for (const char* k = c.keys; *k; ++k)
            (*k == 'l' ? ConvLeft : *k == 'r' ? ConvRight : *k == 'u' ? ConvUp : ConvDown)();
        EXPECT_EQ(g_fFahrenheit, c.fahrenheit) << c.keys;
        EXPECT_EQ(g_fCelsius, c.celsius) << c.keys;
        EXPECT_STREQ(g_szFahrenheit, c.fText) << c.keys;
        EXPECT_STREQ(g_szCelsius, c.cText) << c.keys;
    }
}

TEST_F(ConvTest, ConversionIsExactWhereDoubleArithmeticIsExact) {
    struct Case {
        float f, c;
        const char* cText;
        // The expected ends follow 55 + Celsius with the fraction dropped, held within 15 to 96:
        // -0.56 gives 54, while 42.2 would give 97 and stays at 96.
        int end;  // mercury's last column
    } cases[] = {
        {32.0f, 0.0f, "= 0.0", 55},
        {31.0f, -0.5555555820465088f, "= -0.6", 54},
        {-22.0f, -30.0f, "= -30.0", 25},
        {5.0f, -15.0f, "= -15.0", 40},
        {-40.0f, -40.0f, "= -40.0", 15},
        {-41.0f, -40.55555725097656f, "= -40.6", 15},
        {106.0f, 41.11111068725586f, "= 41.1", 96},
        {108.0f, 42.22222137451172f, "= 42.2", 96},
        {212.0f, 100.0f, "= 100.0", 96},
        {-100.0f, -73.33333587646484f, "= -73.3", 15},
    };
    for (const Case& c : cases) {
        SetFahrenheit(c.f);
        EXPECT_EQ(g_fCelsius, c.c) << c.f;
        // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check.
        EXPECT_FALSE(std::signbit(g_fCelsius) && c.c == 0.0f) << "32 F gives +0.0 C";
        EXPECT_STREQ(g_szCelsius, c.cText) << c.f;
        for (int y = 54; y <= 56; ++y) {
            for (int x = 15; x <= 96; ++x)
                ASSERT_EQ(g_bmpLcd.GetPixel(x, y) == LCD_INK, x <= c.end)
                    << c.f << " F: pixel " << x << "," << y;
            ASSERT_EQ(g_bmpLcd.GetPixel(97, y), LCD_INK) << "end cap";
        }
    }
}

TEST_F(ConvTest, FloatPrecisionIsTheOnlyBound) {
    // From 2^24 on, neighbouring floats are 2 apart. Adding 1 is a tie that rounds back to
    // 16777216; adding 5 falls between 16777220 and 16777222 and rounds to the former.
    SetFahrenheit(16777216.0f);
    ConvRight();
    EXPECT_EQ(g_fFahrenheit, 16777216.0f);
    ConvUp();
    EXPECT_EQ(g_fFahrenheit, 16777220.0f);
}

TEST_F(ConvTest, ValueTextsThatWouldNotFitAreCut) {
    SetFahrenheit(3.0e38f);
    EXPECT_EQ(std::strlen(g_szFahrenheit), sizeof g_szFahrenheit - 1);
    // Only the leading digits are compared, because a float cannot hold 3.0e38 exactly.
    EXPECT_EQ(std::strncmp(g_szFahrenheit, "= 300000000", 11), 0);
    EXPECT_EQ(g_bmpLcd.GetPixel(96, 55), LCD_INK) << "column at the tube's end";
}

TEST_F(ConvTest, CelsiusToFahrenheitDirection) {
    g_nConvMode = CONV_C_TO_F;
    g_fCelsius = 15.0f;
    ConvRight();
    EXPECT_EQ(g_fCelsius, 16.0f);
    EXPECT_EQ(g_fFahrenheit, 60.79999923706055f);
    g_fCelsius = 37.0f;
    ConvUpdate();
    EXPECT_EQ(g_fFahrenheit, 98.5999984741211f);
    g_nConvMode = 7;  // any value but F to C
    g_fCelsius = 0.0f;
    ConvLeft();
    EXPECT_EQ(g_fCelsius, -1.0f);
}

TEST_F(ConvTest, SideButtonsChangeNothing) {
    Snapshot before(g_bmpLcd);
    ConvSideUpper();
    ConvSideLower();
    EXPECT_TRUE(DifferingPixels(before, g_bmpLcd).empty());
    EXPECT_EQ(g_fFahrenheit, 60.0f);
    EXPECT_EQ(g_fCelsius, 15.55555534362793f);
}

}  // namespace
