// The layer's own message box: laid out around its text, and drawn where the layout says.
#include "platform/window/message_box.h"

#include <gtest/gtest.h>

#include "platform/window/wnd.h"
#include "tests/support/picture.h"

namespace {

// Shared edges count as inside: right and bottom are exclusive, so equal values still keep every
// pixel within the outer rectangle.
bool Inside(const CRect& inner, const CRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Rectangles that only touch do not overlap, since their intersection is empty: (0, 0, 5, 5) and
// (5, 0, 9, 5) give false.
bool Overlap(const CRect& a, const CRect& b) {
    CRect r;
    return r.IntersectRect(a, b);
}

TEST(MessageBoxLayout, HoldsIconTextAndButtonApartInsideTheBox) {
    // The empty and one-letter texts try the smallest boxes, the long one both width and a line
    // break.
    for (const char* text : {"Failed to launch help.", "", "x",
                             "A much longer line of text that must widen the box well past its "
                             "least width\nand a second line"}) {
        for (UINT type : {MB_OK | MB_ICONEXCLAMATION, MB_OK}) {
            const MessageBoxLayout l = LayoutMessageBox(text, type);
            const CRect box(0, 0, l.size.cx, l.size.cy);
            SCOPED_TRACE(text);
            EXPECT_TRUE(Inside(l.text, box));
            EXPECT_TRUE(Inside(l.okButton, box));
            EXPECT_FALSE(Overlap(l.text, l.okButton));
            // Checks both directions: MB_OK alone must leave the icon rectangle empty, and the
            // exclamation type must not.
            EXPECT_EQ(l.icon.IsRectEmpty(), type == MB_OK);
            if (!l.icon.IsRectEmpty()) {
                EXPECT_TRUE(Inside(l.icon, box));
                EXPECT_FALSE(Overlap(l.icon, l.text));
                EXPECT_FALSE(Overlap(l.icon, l.okButton));
            }
        }
    }
    EXPECT_GT(LayoutMessageBox("two\nlines", MB_OK).text.Height(),
              LayoutMessageBox("one", MB_OK).text.Height());
}

TEST(MessageBoxDrawing, InkFallsOnlyOnTheIconTheTextAndTheButton) {
    const char* text = "Failed to launch help.";
    const MessageBoxLayout l = LayoutMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(l.size.cx, l.size.cy));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bmp);
    DrawMessageBox(&dc, l, text);
    int inText = 0, inButton = 0, inIcon = 0, elsewhere = 0;
    // Each ink pixel is counted once, in the first rectangle that holds it. PtInRect leaves out
    // the right and bottom edges, so ink in column l.text.right is not in the text.
    for (const auto& [x, y] : InkPixels(bmp)) {
        const CPoint p(x, y);
        if (l.text.PtInRect(p))
            ++inText;
        else if (l.okButton.PtInRect(p))
            ++inButton;
        else if (l.icon.PtInRect(p))
            ++inIcon;
        else
            ++elsewhere;
    }
    // Without these three lower bounds a drawing that left the bitmap blank would pass the last
    // check.
    EXPECT_GT(inText, 0);
    EXPECT_GT(inButton, 0);
    EXPECT_GT(inIcon, 0);
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
