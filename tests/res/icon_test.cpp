// The application icon: a standard icon file with a 32 x 32 and a 16 x 16 image of 16 colours,
// each with its transparency mask.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/res/resources.h"
#include "res/resource.h"
#include "tests/res/res_bytes.h"

namespace {

Bytes IconFile() {
    return ResourceBytes(MAKEINTRESOURCE(IDR_MAINFRAME), RT_GROUP_ICON);
}

struct Decoded {
    std::vector<int> colour;  // top row first
    std::vector<bool> transparent;
};

// Decodes one image (info header, 16-colour palette, colour rows, mask rows, bottom row first).
Decoded DecodeImage(const Bytes& f, size_t at, int size) {
    const size_t colourStride = size_t(size + 7) / 8 * 4, maskStride = size_t(size + 31) / 32 * 4;
    const size_t pixels = at + 40 + 64, mask = pixels + colourStride * size;
    Decoded d;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            size_t row = size_t(size - 1 - y);
            uint8_t byte = f[pixels + row * colourStride + x / 2];
            d.colour.push_back(x % 2 ? byte & 0x0F : byte >> 4);
            d.transparent.push_back(f[mask + row * maskStride + x / 8] & (0x80 >> (x % 8)));
        }
    return d;
}

TEST(Icon, DirectoryHoldsTwoSixteenColourImages) {
    Bytes f = IconFile();
    ASSERT_EQ(f.size(), 6u + 2 * 16 + 744 + 296);
    EXPECT_EQ(Le16(f, 0), 0u);
    EXPECT_EQ(Le16(f, 2), 1u);  // icon
    EXPECT_EQ(Le16(f, 4), 2u);
    struct Entry {
        int size;
        uint32_t bytes, offset;
    };
    const Entry kEntries[] = {{32, 744, 38}, {16, 296, 38 + 744}};
    for (size_t i = 0; i < 2; ++i) {
        const Entry& e = kEntries[i];
        size_t at = 6 + 16 * i;
        SCOPED_TRACE(e.size);
        EXPECT_EQ(f[at], e.size);
        EXPECT_EQ(f[at + 1], e.size);
        EXPECT_EQ(f[at + 2], 16);  // colours
        EXPECT_EQ(f[at + 3], 0);
        EXPECT_EQ(Le16(f, at + 4), 1u);  // planes
        EXPECT_EQ(Le16(f, at + 6), 4u);  // bits per pixel
        EXPECT_EQ(Le32(f, at + 8), e.bytes);
        EXPECT_EQ(Le32(f, at + 12), e.offset);
        // The image's own header: twice the height, for colour rows and mask rows.
        EXPECT_EQ(Le32(f, e.offset), 40u);
        EXPECT_EQ(LeI32(f, e.offset + 4), e.size);
        EXPECT_EQ(LeI32(f, e.offset + 8), 2 * e.size);
        EXPECT_EQ(Le16(f, e.offset + 12), 1u);
        EXPECT_EQ(Le16(f, e.offset + 14), 4u);
        EXPECT_EQ(Le32(f, e.offset + 16), 0u);
        EXPECT_EQ(Le32(f, e.offset + 20), e.bytes - 40 - 64);
        // The standard palette: black, the dark colours, the light ones, white.
        const uint32_t kStandard[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                        0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                        0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
        for (int c = 0; c < 16; ++c) {
            size_t q = e.offset + 40 + 4 * size_t(c);
            uint32_t rgb = uint32_t(f[q + 2]) << 16 | uint32_t(f[q + 1]) << 8 | f[q];
            EXPECT_EQ(rgb, kStandard[c]) << "colour " << c;
            EXPECT_EQ(f[q + 3], 0);
        }
    }
}

// The small image as a picture: ' ' transparent, and per colour K black, g dark grey,
// w light grey, W white, c cyan, G green, r red.
TEST(Icon, SmallImageShowsTheDeviceOnATransparentGround) {
    Bytes f = IconFile();
    ASSERT_EQ(f.size(), 1078u);
    Decoded d = DecodeImage(f, 38 + 744, 16);
    const std::string kLetters = "K......wgrG...cW";
    std::string got;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            size_t i = size_t(y) * 16 + x;
            got += d.transparent[i] ? ' ' : kLetters[size_t(d.colour[i])];
        }
        got += "|\n";
    }
    EXPECT_EQ(got,
              "     KggggK     |\n"
              "     KKKKKK     |\n"
              "  KKKKKKKKKKKK  |\n"
              " KWWWWrrrrWWWgK |\n"
              " KWKKKKKKKKKKgK |\n"
              " KWKccccccccKgK |\n"
              " KWKcGcGGGGcKgK |\n"
              " KWKcGccccccKgK |\n"
              " KWKGGGcGGGcKgK |\n"
              " KWKKKKKKKKKKgK |\n"
              " KwwwwwKKwwwwgK |\n"
              " KwwwwKggKwwwgK |\n"
              " KwrwwwKKwwwrgK |\n"
              "  KKKKKKKKKKKK  |\n"
              "     KKKKKK     |\n"
              "     KggggK     |\n");
}

TEST(Icon, LargeImageHasTheDevicesColoursAndAClearSurround) {
    Bytes f = IconFile();
    ASSERT_EQ(f.size(), 1078u);
    Decoded d = DecodeImage(f, 38, 32);
    std::set<int> colours;
    for (size_t i = 0; i < d.colour.size(); ++i) {
        if (d.transparent[i]) {
            EXPECT_EQ(d.colour[i], 0) << "transparent pixels are black in the colour rows";
        } else {
            colours.insert(d.colour[i]);
        }
    }
    // Light grey case, black bezel, cyan screen, green marks, red accents, dark joystick.
    EXPECT_EQ(colours, (std::set<int>{0, 7, 8, 9, 10, 14, 15}));
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}, {0, 16}, {31, 16}})
        EXPECT_TRUE(d.transparent[size_t(y) * 32 + x]) << x << "," << y;
    EXPECT_EQ(d.colour[12 * 32 + 20], 14) << "screen";
    EXPECT_EQ(d.colour[6 * 32 + 15], 9) << "accent above the screen";
    EXPECT_EQ(d.colour[22 * 32 + 15], 8) << "joystick";
    EXPECT_EQ(d.colour[26 * 32 + 8], 9) << "accent near the bottom";
}

}  // namespace
