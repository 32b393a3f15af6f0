// The layer's own message box, for windowing systems whose box cannot be had (the SDL back
// end falls back to it when the system's box fails): its layout and its drawing, in pixels
// of the box's client area, through the drawing layer only, so that it is drawn the same on
// every back end and its pixels can be checked off-screen.
//
//   +-------------------------------------+
//   |  /!\   Failed to launch help.       |
//   |                                     |
//   |              [  OK  ]               |
//   +-------------------------------------+
//
// Only the OK button is offered: the layer's boxes are MB_OK ones.
#pragma once

#include "platform/gdi/dc.h"

struct MessageBoxLayout {
    CSize size;      // the client area
    CRect icon;      // empty without an icon
    CRect text;      // the text's lines
    CRect okButton;  // the OK button
};

// The layout for this text (lines broken at '\n') and type (MB_ICONEXCLAMATION gives the
// icon); text is measured in MessageBoxFont().
MessageBoxLayout LayoutMessageBox(const char* text, UINT type);
// The font of the box's text and button.
void MessageBoxFont(CFont* font);
// Draws the whole box into dc, which covers the client area.
void DrawMessageBox(CDC* dc, const MessageBoxLayout& layout, const char* text);
