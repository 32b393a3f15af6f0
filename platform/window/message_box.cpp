/*
 * Measures, lays out and draws a message box in client pixels. The layout is worked out once from
 * the text and type, and the drawing only follows its rectangles, so both select the same font and
 * must be given the same text, or the lines would not fit the space reserved for them. An empty
 * icon rectangle tells the drawing to leave out the triangle.
 */
#include "platform/window/message_box.h"

#include <algorithm>

#include "platform/window/wnd.h"

namespace {

constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kButtonFace = RGB(225, 225, 225);
constexpr COLORREF kButtonEdge = RGB(112, 112, 112);
constexpr COLORREF kWarning = RGB(255, 204, 0);
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kGap = 12;
constexpr CSize kButtonSize(75, 23);
constexpr int kMinWidth = 200;

// The width is the widest line's, the height the sum of all lines'. Empty text still measures one
// empty line, and a trailing '\n' adds another.
CSize MeasureText(CDC* dc, const char* text) {
    int width = 0, height = 0;
    for (const char* line = text;;) {
        const char* end = line;
        while (*end && *end != '\n')
            ++end;
        const CSize extent = dc->GetTextExtent(line, static_cast<int>(end - line));
        width = std::max(width, extent.cx);
        height += extent.cy;
        if (!*end) break;
        line = end + 1;
    }
    return CSize(width, height);
}

void FillBox(CDC* dc, const CRect& r, COLORREF color) {
    CBrush brush(color);
    dc->FillRect(&r, &brush);
}

// A warning triangle, point up, with an exclamation mark: row by row, so that it needs only
// rectangles.
void DrawWarningIcon(CDC* dc, const CRect& r) {
    const int w = static_cast<int>(r.Width());
    const int top = r.top + 2, bottom = r.bottom - 2;
    for (int y = top; y < bottom; ++y) {
        // Half the width grows linearly with the row: in a 32-pixel square the 28 rows go from 0
        // to 27 * 16 / 28 = 15, so the last black strip is 32 columns wide.
        const int half = (y - top) * (w / 2) / (bottom - top);
        const int cx = r.left + w / 2;
        FillBox(dc, CRect(cx - half - 1, y, cx + half + 1, y + 1), RGB(0, 0, 0));
        // The yellow leaves two black columns at either side; with half at 1 its rectangle would
        // be empty.
        if (half > 1) FillBox(dc, CRect(cx - half + 1, y, cx + half - 1, y + 1), kWarning);
    }
    const int cx = r.left + w / 2;
    FillBox(dc, CRect(cx - 2, top + 9, cx + 2, bottom - 10), RGB(0, 0, 0));
    FillBox(dc, CRect(cx - 2, bottom - 7, cx + 2, bottom - 3), RGB(0, 0, 0));
}

void DrawButton(CDC* dc, const CRect& r, const char* label) {
    // The edge colour fills the whole button and the face then covers all but a one-pixel border,
    // so the order matters.
    FillBox(dc, r, kButtonEdge);
    FillBox(dc, CRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1), kButtonFace);
    const CSize extent = dc->GetTextExtent(label, -1);
    CRect text(r.left, r.top + (static_cast<int>(r.Height()) - extent.cy) / 2, r.right, r.bottom);
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(label, -1, &text, DT_CENTER);
}

}  // namespace

void MessageBoxFont(CFont* font) {
    // A negative height asks for characters of 12 pixels rather than line cells of 12.
    font->CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, "DejaVu Sans");
}

MessageBoxLayout LayoutMessageBox(const char* text, UINT type) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    MessageBoxFont(&font);
    CSize extent;
    {
        CSelection<CFont> selected(dc, &font);
        extent = MeasureText(&dc, text ? text : "");
    }

    MessageBoxLayout l;
    const bool icon = (type & 0xF0) == MB_ICONEXCLAMATION;
    const int textLeft = kMargin + (icon ? kIconSize + kGap : 0);
    const int rowHeight = std::max(extent.cy, icon ? kIconSize : 0);
    // With the icon and text of 150 x 15, textLeft is 56 and the width max(200, 56 + 150 + 12, 99)
    // = 218; the row is 32 high, the text starts at 12 + 17 / 2 = 20, the button at (71, 56), and
    // the box is 91 high.
    const int width =
        std::max({kMinWidth, textLeft + extent.cx + kMargin, kButtonSize.cx + 2 * kMargin});
    if (icon) l.icon = CRect(kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize);
    const int textTop = kMargin + (rowHeight - extent.cy) / 2;
    l.text = CRect(textLeft, textTop, textLeft + extent.cx, textTop + extent.cy);
    const int buttonTop = kMargin + rowHeight + kGap;
    const int buttonLeft = (width - kButtonSize.cx) / 2;
    l.okButton =
        CRect(buttonLeft, buttonTop, buttonLeft + kButtonSize.cx, buttonTop + kButtonSize.cy);
    l.size = CSize(width, buttonTop + kButtonSize.cy + kMargin);
    return l;
}

void DrawMessageBox(CDC* dc, const MessageBoxLayout& l, const char* text) {
    CFont font;
    MessageBoxFont(&font);
    CSelection<CFont> selected(*dc, &font);
    // The background goes first, as everything after it is drawn on top.
    FillBox(dc, CRect(0, 0, l.size.cx, l.size.cy), kFace);
    if (!l.icon.IsRectEmpty()) DrawWarningIcon(dc, l.icon);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    CRect r = l.text;
    dc->DrawText(text ? text : "", -1, &r, DT_LEFT | DT_TOP);
    DrawButton(dc, l.okButton, "OK");
}
