// The LCD's text on Windows: GDI draws it, from the LCD's own font request, into the very
// pixels of the DIB section behind the LCD bitmap; every other pixel is our layer's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "apps/converter/conv.h"
#include "lcd/lcd.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "tests/support/picture.h"
#include "tests/win/gdi_probe.h"

namespace {

using gdi_probe::Ink;

struct FontClass {
    int fontClass, height, width;
};
constexpr FontClass kClasses[] = {{LCD_FONT_LARGE, 13, 5},  {LCD_FONT_MEDIUM, 11, 5},
                                  {LCD_FONT_SMALL, 10, 5},  {LCD_FONT_LARGE_ALT, 13, 5},
                                  {LCD_FONT_NARROW, 12, 4}, {3, 10, 4}};

Ink LcdInk() {
    return InkPixels(g_bmpLcd);
}

// GDI reading the pixels our layer wrote, row for row, is what shows the rows run from the top.
TEST(Win32Bitmap, IsATopDown32BitDibSectionWhosePixelsGdiReadsAsOurs) {
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(7, 5));
    ASSERT_NE(bmp.NativeHandle(), nullptr);
    EXPECT_TRUE(gdi_probe::Is32BitDibOver(bmp.NativeHandle(), bmp.Row(0), 7, 5));
    EXPECT_EQ(bmp.GetPixel(6, 4), RGB(0, 0, 0)) << "a new bitmap is black";
    bmp.SetPixel(3, 1, RGB(10, 20, 30));
    bmp.SetPixel(6, 4, LCD_BACKGROUND);
    EXPECT_EQ(gdi_probe::PixelOf(bmp.NativeHandle(), 3, 1), RGB(10, 20, 30));
    EXPECT_EQ(gdi_probe::PixelOf(bmp.NativeHandle(), 6, 4), LCD_BACKGROUND);
    EXPECT_EQ(gdi_probe::PixelOf(bmp.NativeHandle(), 0, 0), RGB(0, 0, 0));
    bmp.DeleteObject();
    EXPECT_EQ(bmp.NativeHandle(), nullptr);
}

// The measure: text GDI draws into the DIB section equals what it draws on a bitmap
// compatible with the screen, for every font class, in ink alone.
TEST(Win32Text, LcdTextIsGdiTextOfTheLcdRequestInTheLcdPixels) {
    LcdCreate();
    for (const FontClass& f : kClasses) {
        for (const char* text : {"Fahrenheit", "= 60.0", "-&40.6&&\r\nj_|"}) {
            SCOPED_TRACE(std::to_string(f.fontClass) + " " + text);
            LcdClear();
            LcdText(3, 18, text, f.fontClass);
            const Ink ink = LcdInk();
            ASSERT_FALSE(ink.empty());
            EXPECT_EQ(
                ink, gdi_probe::DrawnOnCompatibleBitmap(LCD_WIDTH, LCD_HEIGHT, LCD_BACKGROUND,
                                                        gdi_probe::LcdFont(f.height, f.width), text,
                                                        3, 18, 1000, 1000, 0, RGB(0, 0, 0)));
            // Two colours only: draft quality smooths nothing.
            for (int y = 0; y < LCD_HEIGHT; ++y)
                for (int x = 0; x < LCD_WIDTH; ++x) {
                    const COLORREF c = g_bmpLcd.GetPixel(x, y);
                    ASSERT_TRUE(c == LCD_BACKGROUND || c == LCD_INK) << x << "," << y;
                }
            // Nothing left of the first cell or above it.
            for (auto [x, y] : ink) {
                EXPECT_GE(x, 3);
                EXPECT_GE(y, 18);
            }
        }
    }
}

TEST(Win32Text, TextRunningOffTheCanvasIsCutAtItsEdges) {
    LcdCreate();
    LcdClear();
    LcdText(90, 55, "88888888", LCD_FONT_LARGE);
    const Ink ink = LcdInk();
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(ink, gdi_probe::DrawnOnCompatibleBitmap(LCD_WIDTH, LCD_HEIGHT, LCD_BACKGROUND,
                                                      gdi_probe::LcdFont(13, 5), "88888888", 90, 55,
                                                      1000, 1000, 0, RGB(0, 0, 0)));
    LcdClear();
    LcdText(LCD_WIDTH, 0, "8", LCD_FONT_LARGE);
    LcdText(0, LCD_HEIGHT, "8", LCD_FONT_LARGE);
    EXPECT_TRUE(LcdInk().empty());
}

// The title is centred by GDI and its bars follow GDI's extent of the text.
TEST(Win32Text, TitleIsCentredAndItsBarsFollowTheGdiExtent) {
    LcdCreate();
    for (const char* title : {"Convert F->C", "", "WWWWWWWWWWWWWWWWWWWWWWWW"}) {
        SCOPED_TRACE(title);
        LcdClear();
        LcdTitle(title);
        const win32gdi::Font font = gdi_probe::LcdFont(11, 0);
        Ink want =
            gdi_probe::DrawnOnCompatibleBitmap(LCD_WIDTH, LCD_HEIGHT, LCD_BACKGROUND, font, title,
                                               0, 0, 101, 1000, DT_CENTER, RGB(0, 0, 0));
        CRect left, right;
        if (LcdTitleBars(gdi_probe::ExtentOf(font, title), &left, &right))
            for (const CRect& bar : {left, right})
                for (int y = bar.top; y < bar.bottom; ++y)
                    for (int x = bar.left; x < bar.right; ++x)
                        want.emplace_back(x, y);
        std::sort(want.begin(), want.end(), [](auto a, auto b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        want.erase(std::unique(want.begin(), want.end()), want.end());
        EXPECT_EQ(LcdInk(), want);
    }
}

// Only the text comes from the platform: the converter's start screen drawn with GDI text and
// with our built-in font differ inside the text lines alone, and there they do differ.
TEST(Win32Text, EveryPixelButTheTextsIsOurLayersOwn) {
    LcdCreate();
    LcdClear();
    ConvStart();
    CBitmap gdi;
    gdi.CreateBitmap(LCD_WIDTH, LCD_HEIGHT);
    for (int y = 0; y < LCD_HEIGHT; ++y)
        std::copy(g_bmpLcd.Row(y), g_bmpLcd.Row(y) + LCD_WIDTH, gdi.Row(y));
    FontEngineForceBuiltin(true);
    LcdClear();
    ConvStart();
    FontEngineForceBuiltin(false);
    const auto diff = DifferingPixels(gdi, g_bmpLcd);
    EXPECT_FALSE(diff.empty());
    // The title's line and the two lines of labels and values, a line height each at most.
    const int line = 16;
    for (auto [x, y] : diff) {
        const bool inText = y < line || (y >= 18 && y < 32 + line);
        EXPECT_TRUE(inText) << "(" << x << ", " << y << ") is not in a text line";
    }
}

}  // namespace
