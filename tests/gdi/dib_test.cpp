// The DIB reader: every depth with its packing and row padding, both row orders, the palette,
// and the refusals, through CBitmap::LoadDib and, for the icon layout, ReadDibLayout.
#include "platform/gdi/dib.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/bitmap.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low bytes of v, least significant first, as the format stores its numbers: Put(&b,
// 40, 4) gives 28 00 00 00. A negative argument arrives as its two's complement, so a height of -2
// is stored as FE FF FF FF.
void Put(Bytes* b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The values stay top row first whatever topDown says; Dib alone turns them round for storage.
// There must be width * height of them, and each palette index must fit in bpp bits.
struct Spec {
    int width, height, bpp;
    std::vector<uint32_t> palette;  // 0xRRGGBB
    std::vector<uint32_t> values;   // top row first: palette indexes, or 0xRRGGBB above 8 bits
    bool topDown = false;
};

// The header, the palette, then each row packed most significant bits first and padded.
Bytes Dib(const Spec& s) {
    Bytes b;
    Put(&b, 40, 4);
    Put(&b, s.width, 4);
    Put(&b, s.topDown ? -s.height : s.height, 4);
    Put(&b, 1, 2);
    Put(&b, s.bpp, 2);
    // A full palette is announced as 0 colours used, a shorter one by its count.
    const size_t full = s.bpp <= 8 ? size_t{1} << s.bpp : 0;
    // Eight colours at 4 bits are fewer than 16, so 8 is written; two at 1 bit are all there can
    // be, so 0 is. Above 8 bits both sizes are 0 and so is the field.
    const uint32_t used = s.palette.size() == full ? 0 : static_cast<uint32_t>(s.palette.size());
    for (uint32_t v : {0u, 0u, 0u, 0u, used, 0u})
        Put(&b, v, 4);
    for (uint32_t c : s.palette)
        Put(&b, c, 4);  // blue, green, red, 0
    // Rows are rounded up to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 units, so 12 bytes of which 9 hold pixels.
    const size_t stride = (static_cast<size_t>(s.width) * s.bpp + 31) / 32 * 4;
    for (int i = 0; i < s.height; ++i) {
        // Here i counts rows as stored and y as listed in values; bottom-up with two rows, the
        // first one stored is y = 1.
        int y = s.topDown ? i : s.height - 1 - i;
        Bytes row(stride, 0);
        for (int x = 0; x < s.width; ++x) {
            uint32_t v = s.values[static_cast<size_t>(y) * s.width + x];
            if (s.bpp >= 24) {
                for (int k = 0; k < s.bpp / 8; ++k)
                    row[x * (s.bpp / 8) + k] = k < 3 ? static_cast<uint8_t>(v >> (8 * k)) : 0;
            } else {
                int bit = x * s.bpp;
                // At 4 bits, pixel 0 shifts by 4 into the high half of byte 0 and pixel 1 by 0
                // into the low half. The OR relies on the row starting zeroed.
                row[bit / 8] |= static_cast<uint8_t>(v << (8 - s.bpp - bit % 8));
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

const std::vector<uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                        0x123456, 0xFFFFFF, 0x808080, 0xABCDEF};

// The colours the bitmap holds, top row first.
std::vector<uint32_t> Colours(const CBitmap& bmp) {
    std::vector<uint32_t> out;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            out.push_back(bmp.Row(y)[x]);
    return out;
}

TEST(Dib, EveryDepthReadsItsPixelsInBothRowOrders) {
    // Widths that leave padding at the end of each row at every depth.
    const Spec specs[] = {
        {9, 2, 1, {0x000000, 0xFFFFFF}, {1, 0, 1, 1, 0, 0, 0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0}},
        {3, 2, 4, kPalette, {1, 2, 7, 6, 5, 4}},
        {3, 2, 8, kPalette, {7, 0, 3, 4, 4, 1}},
        {3, 2, 24, {}, {0x102030, 0xFFFFFF, 0x000001, 0xABCDEF, 0x800000, 0x008000}},
        {2, 2, 32, {}, {0x102030, 0xFFFFFF, 0x000001, 0xABCDEF}},
    };
    for (const Spec& s : specs) {
        // Built once from the top-first values, so both row orders have to load as the same
        // picture.
        std::vector<uint32_t> want;
        for (uint32_t v : s.values)
            want.push_back(s.bpp <= 8 ? s.palette[v] : v);
        for (bool topDown : {false, true}) {
            Spec stored = s;
            stored.topDown = topDown;
            Bytes dib = Dib(stored);
            CBitmap bmp;
            ASSERT_TRUE(bmp.LoadDib(dib.data(), dib.size())) << s.bpp << " bits";
            EXPECT_EQ(bmp.Width(), s.width);
            EXPECT_EQ(bmp.Height(), s.height);
            EXPECT_EQ(Colours(bmp), want) << s.bpp << " bits, top-down " << topDown;
        }
    }
}

// Two colours are announced for 8 bits, so index 1 finds green while index 5 lies past the end and
// must not read the pixel bytes behind the palette.
TEST(Dib, AnIndexPastAShortPaletteIsBlack) {
    Bytes dib = Dib({2, 1, 8, {0xFFFFFF, 0x00FF00}, {1, 5}});
    CBitmap bmp;
    ASSERT_TRUE(bmp.LoadDib(dib.data(), dib.size()));
    EXPECT_EQ(Colours(bmp), (std::vector<uint32_t>{0x00FF00, 0x000000}));
}

TEST(Dib, RefusesWhatItCannotReadOrWhatIsCutShort) {
    // 80 bytes: a header of 40, eight colours of 4, then two rows of 3 pixels and 1 byte of
    // padding. Dropping the last byte therefore loses only padding, and is still refused.
    const Bytes good = Dib({3, 2, 8, kPalette, {7, 0, 3, 4, 4, 1}});
    // Overwrites a field at a byte offset in a fresh copy, so each case differs from the readable
    // image in one field only.
    auto with = [&](size_t at, uint32_t v, int bytes) {
        Bytes b = good;
        for (int i = 0; i < bytes; ++i)
            b[at + i] = static_cast<uint8_t>(v >> (8 * i));
        return b;
    };
    struct Case {
        const char* what;
        Bytes data;
    } cases[] = {
        {"header size 12", with(0, 12, 4)},
        {"header longer than the data", with(0, 5000, 4)},
        {"width 0", with(4, 0, 4)},
        {"negative width", with(4, uint32_t(-3), 4)},
        {"height 0", with(8, 0, 4)},
        {"height INT_MIN", with(8, 0x80000000u, 4)},
        {"two planes", with(12, 2, 2)},
        {"16 bits", with(14, 16, 2)},
        {"run-length compressed", with(16, 1, 4)},
        {"palette of 257", with(32, 257, 4)},
        {"wider than a bitmap may be", with(4, 1u << 26, 4)},
        {"last row cut short", Bytes(good.begin(), good.end() - 1)},
        {"shorter than a header", Bytes(good.begin(), good.begin() + 39)},
    };
    for (const Case& c : cases) {
        CBitmap bmp;
        // Starting from a real bitmap shows that a refused load also drops the old picture, since
        // IsNull would hold anyway on an empty one.
        bmp.CreateBitmap(1, 1);
        EXPECT_FALSE(bmp.LoadDib(c.data.data(), c.data.size())) << c.what;
        EXPECT_TRUE(bmp.IsNull()) << c.what;
    }
    CBitmap bmp;
    EXPECT_FALSE(bmp.LoadDib(nullptr, 100));
}

// An icon's image is stored bottom-up with its height doubled for the mask that follows.
TEST(Dib, IconLayoutHalvesTheHeightAndIsAlwaysBottomUp) {
    // The stored height of 4 stands for two image rows and two mask rows.
    Bytes dib = Dib({3, 4, 8, kPalette, std::vector<uint32_t>(12, 0)});
    DibLayout d;
    ASSERT_TRUE(ReadDibLayout(dib.data(), dib.size(), DibKind::kIcon, &d));
    EXPECT_EQ(d.height, 2);
    EXPECT_TRUE(d.bottomUp);
    EXPECT_EQ(DibRow(dib.data(), d, 1), dib.data() + d.pixelOffset) << "bottom row stored first";
    // An odd height cannot be halved, a negative one would mean top-down, and zero leaves no
    // image.
    for (int32_t h : {3, -4, 0}) {
        Bytes b = dib;
        for (int i = 0; i < 4; ++i)
            b[8 + i] = static_cast<uint8_t>(uint32_t(h) >> (8 * i));
        EXPECT_FALSE(ReadDibLayout(b.data(), b.size(), DibKind::kIcon, &d)) << "height " << h;
    }
}

}  // namespace
