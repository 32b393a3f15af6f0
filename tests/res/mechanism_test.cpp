// The resource mechanism on its own, in a program that links no resources of its own: it
// finds only what the program registers, and tests can stand in front of that and step away.
#include <gtest/gtest.h>

#include "platform/gdi/bitmap.h"
#include "platform/res/resources.h"

namespace {

// A 1 x 1 24-bit DIB of one red pixel.
const uint8_t kRedDib[] = {
    40, 0, 0,   0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,  // size, width, height, planes, bits
    0,  0, 0,   0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0,  // compression, image size, resolution
    0,  0, 0,   0, 0, 0, 0, 0,                           // colours used, important
    0,  0, 255, 0,                                       // blue, green, red, row padding
};
const uint8_t kOther[] = {7};

TEST(ResourceMechanism, FindsNothingUntilTheProgramRegistersItsTable) {
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(1), RT_BITMAP), nullptr);
    CBitmap bmp;
    EXPECT_FALSE(bmp.LoadBitmap(1));

    static const ResourceEntry kTable[] = {
        {RT_BITMAP, MAKEINTRESOURCE(1), 1033, kRedDib, sizeof kRedDib},
        {"RGN", "BACKGROUND", 1033, kOther, sizeof kOther},
    };
    RegisterResources(kTable, 2);
    ASSERT_TRUE(bmp.LoadBitmap(1)) << "LoadBitmap reads the registered DIB";
    EXPECT_EQ(bmp.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(FindResource(nullptr, "background", "rgn"), &kTable[1]);

    const ResourceEntry kTest[] = {{"RGN", "BACKGROUND", 1033, kRedDib, 3}};
    SetResourceTableForTesting(kTest, 1);
    EXPECT_EQ(SizeofResource(nullptr, FindResource(nullptr, "BACKGROUND", "RGN")), 3u);
    EXPECT_FALSE(bmp.LoadBitmap(1)) << "the test table hides the registered one";
    SetResourceTableForTesting(nullptr, 0);
    EXPECT_EQ(FindResource(nullptr, "BACKGROUND", "RGN"), &kTable[1]) << "registered again";

    RegisterResources(nullptr, 0);
    EXPECT_EQ(FindResource(nullptr, "BACKGROUND", "RGN"), nullptr);
}

// A name given as a string is a string wherever the program's data lies: none of it sits in
// the first 64 KB, which IS_INTRESOURCE reads as integer ids (the web build keeps its data
// above them).
TEST(ResourceMechanism, NamesAStringLiteralByItsText) {
    static const char kType[] = "RGN";
    static const char kName[] = "BACKGROUND";
    for (const char* text : {kType, kName, "RGN", "Background"})
        EXPECT_FALSE(IS_INTRESOURCE(text)) << text << " at " << static_cast<const void*>(text);
    const ResourceEntry kTable[] = {{kType, kName, 1033, kOther, sizeof kOther},
                                    {kType, MAKEINTRESOURCE(2), 1033, kRedDib, sizeof kRedDib}};
    SetResourceTableForTesting(kTable, 2);
    EXPECT_EQ(FindResource(nullptr, "Background", "rgn"), &kTable[0]);
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(2), "RGN"), &kTable[1]);
    EXPECT_EQ(FindResource(nullptr, "#2", "RGN"), &kTable[1]);
    SetResourceTableForTesting(nullptr, 0);
}

}  // namespace
