// The application icon: decoding the .ico resource (image choice, row order, palette, mask),
// drawing it with its mask, and the window's icons and minimised paint.
#include "platform/window/icon.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/picture.h"
#include "tests/window/probe.h"

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Image {
    int size;
    std::function<int(int, int)> colour;  // palette index: 0 black, 15 white
    std::function<bool(int, int)> transparent;
};

void Put(std::vector<uint8_t>* b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b->push_back((v >> (8 * i)) & 0xFF);
}

// A .ico file of 4-bit images with the standard 16-colour palette's black and white.
std::vector<uint8_t> Ico(const std::vector<Image>& images) {
    std::vector<std::vector<uint8_t>> dibs;
    for (const Image& im : images) {
        std::vector<uint8_t> d;
        for (uint32_t v : {40u, uint32_t(im.size), uint32_t(2 * im.size)})
            Put(&d, v, 4);
        Put(&d, 1, 2);
        Put(&d, 4, 2);
        for (int i = 0; i < 6; ++i)
            Put(&d, 0, 4);
        for (int i = 0; i < 16; ++i)
            Put(&d, i == 15 ? 0xFFFFFF : 0, 4);
        const int stride = (im.size * 4 + 31) / 32 * 4, maskStride = (im.size + 31) / 32 * 4;
        for (int y = im.size - 1; y >= 0; --y) {  // bottom row first
            std::vector<uint8_t> row(stride, 0);
            for (int x = 0; x < im.size; ++x)
                row[x / 2] |= im.colour(x, y) << (x % 2 ? 0 : 4);
            d.insert(d.end(), row.begin(), row.end());
        }
        for (int y = im.size - 1; y >= 0; --y) {
            std::vector<uint8_t> row(maskStride, 0);
            for (int x = 0; x < im.size; ++x)
                if (im.transparent(x, y)) row[x / 8] |= 0x80 >> (x % 8);
            d.insert(d.end(), row.begin(), row.end());
        }
        dibs.push_back(d);
    }
    std::vector<uint8_t> ico;
    Put(&ico, 0, 2);
    Put(&ico, 1, 2);
    Put(&ico, images.size(), 2);
    uint32_t offset = 6 + 16 * images.size();
    for (size_t i = 0; i < images.size(); ++i) {
        for (int v : {images[i].size, images[i].size, 16, 0})
            Put(&ico, v, 1);
        Put(&ico, 1, 2);
        Put(&ico, 4, 2);
        Put(&ico, dibs[i].size(), 4);
        Put(&ico, offset, 4);
        offset += dibs[i].size();
    }
    for (const auto& d : dibs)
        ico.insert(ico.end(), d.begin(), d.end());
    return ico;
}

// The small image comes first, all black, so choosing it would show.
const std::vector<uint8_t> kIco = Ico({
    {16, [](int, int) { return 0; }, [](int, int) { return false; }},
    {32, [](int x, int y) { return x < y ? 0 : 15; }, [](int x, int) { return x >= 4 && x < 8; }},
});

TEST(Icon, DecodesTheStandardSizedImageWithItsMask) {
    auto icon = DecodeIcon(kIco.data(), kIco.size(), 32);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 32);
    CBitmap bmp;
    bmp.CreateBitmap(12, 12);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bmp);
    CBrush blue(kBlue);
    CRect all(0, 0, 12, 12);
    dc.FillRect(&all, &blue);
    EXPECT_TRUE(DrawIcon(&dc, 2, 2, icon.get()));
    // Black below the diagonal, white above it, and columns 4 to 7 of the icon transparent.
    EXPECT_TRUE(PictureIs(bmp, 2, 2, R"(
        ..........
        #.........
        ##........
        ###.......
        ####......
        ####......
        ####......
    )"));
    EXPECT_EQ(bmp.GetPixel(2 + 5, 2 + 6), kBlue);               // transparent keeps what was there
    EXPECT_EQ(bmp.GetPixel(2 + 9, 2 + 1), RGB(255, 255, 255));  // white of the palette
}

TEST(Icon, DrawingIsClippedAndANullIconDrawsNothing) {
    auto icon = DecodeIcon(kIco.data(), kIco.size(), 32);
    CBitmap bmp;
    bmp.CreateBitmap(4, 4);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bmp);
    EXPECT_TRUE(DrawIcon(&dc, -28, -28, icon.get()));
    EXPECT_TRUE(DrawIcon(&dc, INT32_MAX - 3, INT32_MIN, icon.get()));
    EXPECT_FALSE(DrawIcon(&dc, 0, 0, nullptr));
    EXPECT_TRUE(PictureIs(bmp, 0, 0, "....\n#...\n##..\n###."));
}

TEST(Icon, TruncatedOrMalformedDataGivesNoIconOrOnlyAWholeOne) {
    // Every cut goes through the 32 x 32 image, the last in the file; the 16 x 16 one may
    // serve in its place while it is whole.
    for (size_t n = 0; n < kIco.size(); ++n) {
        auto icon = DecodeIcon(kIco.data(), n, 32);
        EXPECT_TRUE(!icon || icon->width == 16) << n << " bytes";
    }
    std::vector<uint8_t> bad = kIco;
    bad[2] = 2;  // a cursor file, not an icon
    EXPECT_EQ(DecodeIcon(bad.data(), bad.size(), 32), nullptr);
    EXPECT_EQ(DecodeIcon(nullptr, 100, 32), nullptr);
}

using WindowIcon = WindowTest;

TEST_F(WindowIcon, LoadIconGivesOneSharedHandleAndTheWindowShowsItMinimised) {
    resources.push_back({RT_GROUP_ICON, MAKEINTRESOURCE(201), 1033, kIco.data(), kIco.size()});
    SetResourceTableForTesting(resources.data(), resources.size());
    HICON icon = app.LoadIcon(201);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(app.LoadIcon(201), icon);
    EXPECT_EQ(app.LoadIcon(202), nullptr);
    SetTemplate(DialogTemplate(24, 16));  // 36 x 26 pixels; the icon stays loaded
    dlg.onInit = [&](ProbeDialog& d) {
        d.SetIcon(icon, TRUE);
        d.SetIcon(icon, FALSE);
    };
    dlg.onPaint = [&](CPaintDC& dc) {
        if (!dlg.IsIconic()) return;
        dlg.SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0);
        DrawIcon(&dc, (36 - GetSystemMetrics(SM_CXICON) + 1) / 2, 0, icon);
    };
    const uint32_t *big = nullptr, *small = nullptr;
    CBitmap shot;
    Run([&](HeadlessWindow& w) {
        big = w.BigIcon();
        small = w.SmallIcon();
        w.SetIconic(true);
        w.PumpPaint();
        w.ShapedSurface(&shot, RGB(0, 0, 0));
    });
    EXPECT_EQ(big, icon->pixels.data());
    EXPECT_EQ(small, icon->pixels.data());
    EXPECT_TRUE(PictureIs(shot, 0, 0, R"(
        ....................................
        ..#.................................
        ..##................................
    )"));
    EXPECT_NE(shot.GetPixel(0, 0), RGB(255, 255, 255)) << "the background is erased";
    EXPECT_EQ(shot.GetPixel(0, 0), shot.GetPixel(35, 25));
}

}  // namespace
