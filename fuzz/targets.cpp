// Fuzz targets for everything that reads bytes it did not write: bitmaps, region data, icons,
// dialog templates, text handed to DrawText, settings files and the LCD's drawing at any
// coordinates. Each must answer malformed input with a
// refusal or a clipped drawing, never a crash, a read out of bounds or a hang.
//
// Built with clang and -DWRISTSIM_FUZZ=ON these are libFuzzer targets (one executable per
// target, FUZZ_TARGET selecting it); otherwise fuzz/replay.cpp runs them over seed files and
// deterministic mutations of them, as a regression test.
#include "fuzz/targets.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/image_targets.h"
#include "lcd/folder_store.h"
#include "lcd/lcd.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/rgn.h"
#include "platform/res/dialog_template.h"
#include "platform/window/icon.h"

// A .bmp file's 14-byte header is skipped, so bitmap files serve as seeds.
void FuzzDib(const uint8_t* data, size_t size) {
    if (size >= 14 && data[0] == 'B' && data[1] == 'M') {
        data += 14;
        size -= 14;
    }
    CBitmap bmp;
    if (bmp.LoadDib(data, size)) {
        volatile COLORREF sink = bmp.GetPixel(bmp.Width() - 1, bmp.Height() - 1);
        (void)sink;
    }
}

void FuzzRegion(const uint8_t* data, size_t size) {
    CRgn rgn;
    int n = size > 1 << 20 ? 1 << 20 : static_cast<int>(size);
    if (rgn.CreateFromData(nullptr, n, data)) {
        volatile int64_t sink = rgn.Area();
        (void)sink;
    }
}

void FuzzIcon(const uint8_t* data, size_t size) {
    for (int wanted : {16, 32})
        DecodeIcon(data, size, wanted);
}

void FuzzDialog(const uint8_t* data, size_t size) {
    DialogTemplateInfo info;
    ParseDialogTemplate(data, size, &info);
}

// The first 16 bytes choose the rectangle, the format and the font; the rest is the text.
void FuzzText(const uint8_t* data, size_t size) {
    if (size < 16) return;
    int v[4];
    std::memcpy(v, data, sizeof v);
    CBitmap bmp;
    bmp.CreateBitmap(102, 64);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bmp);
    CFont font;
    font.CreateFont(-(v[3] & 31), (v[3] >> 8) & 15, 0, 0, 400, 0, 0, 0, 1, 0, 0, 1, 1, "Arial");
    if (v[3] & 0x10000) dc.SelectObject(&font);
    dc.SetBkMode(v[3] & 0x20000 ? 1 : 2);
    CRect rect(v[0] % 200, v[1] % 200, v[0] % 200 + v[2] % 300, 1000);
    std::string text(reinterpret_cast<const char*>(data) + 16, size - 16);
    dc.DrawText(text.c_str(), static_cast<int>(text.size()), &rect, (v[3] >> 20) & 1);
    dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
}

// A settings file as the folder store reads it, and its bytes as a key.
void FuzzSetting(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string value;
    if (LcdFolderStore::Decode(bytes, &value) && value.size() > bytes.size()) __builtin_trap();
    LcdKeyIsValid(bytes.c_str());
}

// Four ints, then a picture's rows: the LCD's pixel, rectangle and bitmap operations at them.
void FuzzLcd(const uint8_t* data, size_t size) {
    if (size < 16) return;
    int v[4];
    std::memcpy(v, data, sizeof v);
    static bool created = false;
    if (!created) LcdCreate();
    created = true;
    LcdPixel(v[0], v[1], v[2] & 1);
    LcdFillRect(v[0], v[1], v[2], v[3]);
    LcdInvertRect(v[3], v[2], v[1], v[0]);
    // As many rows as the data holds, of a width from the third int.
    const int width = 1 + static_cast<int>(static_cast<unsigned>(v[2]) % 200);
    const size_t stride = (static_cast<size_t>(width) + 7) / 8;
    const int height = static_cast<int>((size - 16) / stride);
    LcdBitmap(v[0], v[1], width, height, data + 16);
}

const FuzzTarget kFuzzTargets[] = {
    {"dib", FuzzDib},       {"region", FuzzRegion},   {"icon", FuzzIcon},
    {"dialog", FuzzDialog}, {"text", FuzzText},       {"ppm", FuzzPpm},
    {"png", FuzzPng},       {"setting", FuzzSetting}, {"lcd", FuzzLcd},
};
const size_t kFuzzTargetCount = sizeof kFuzzTargets / sizeof kFuzzTargets[0];
