// A copy of a bitmap's pixels as they are at one moment, such as the LCD before a key press,
// to compare the bitmap with later or to give it back its pixels.
//
//   Snapshot before(g_bmpLcd);
//   ConvUp();
//   EXPECT_TRUE(DifferingPixels(before, g_bmpLcd) ...);
//   before.Restore(&g_bmpLcd);
#pragma once

#include "platform/gdi/bitmap.h"

class Snapshot {
public:
    explicit Snapshot(const CBitmap& bmp);
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    operator const CBitmap&() const { return m_copy; }  // NOLINT: read as the bitmap it copies
    // Writes the pixels back into a bitmap of the same size; one of another size is left alone.
    void Restore(CBitmap* bmp) const;

private:
    CBitmap m_copy;
};
