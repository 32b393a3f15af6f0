// The layer's own message box, for back ends without a system box that is modal the
// platform's way (SDL's runs a loop of its own, in which its owner neither repaints nor stops
// taking input, and it lacks the exclamation icon): its layout and its drawing, in pixels of
// the box's client area, through the drawing layer only, so that it is drawn the same on
// every back end and its pixels can be checked off-screen; and its run, in a window of the
// back end (native::Role::MessageBox) with a modal loop of its own.
//
//   +-------------------------------------+
//   |  /!\   Failed to launch help.       |
//   |                                     |
//   |              [  OK  ]               |
//   +-------------------------------------+
//
// Only the OK button is offered: the layer's boxes are MB_OK ones. Enter, Escape, Space, a
// press on OK or a close request close the box. While it is up the active window takes no
// input (its presses and keys are dropped, not kept for later) and is still repainted; when
// the box closes, that window is shown again (Window::Show), which gives it the keyboard back.
#pragma once

#include "platform/gdi/dc.h"
#include "platform/window/wnd.h"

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

// Shows the box over the active window, centred on the work area, and returns IDOK when it
// is closed. Where no window can be had, the text goes to stderr ("<caption>: <text>").
int RunLayerMessageBox(const char* text, const char* caption, UINT type);
