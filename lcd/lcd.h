// The LCD canvas behind <wristsim/lcd.h>: the back buffer g_bmpLcd, which the device window
// reads, and the pieces of the operations that tests check on their own.
//
// Every drawing operation opens a memory context of its own on g_bmpLcd, draws, and releases
// everything before it returns, so between calls the bitmap is selected nowhere and any
// reader may select it. Calling order: LcdCreate once, then LcdClear, then drawing in any
// order and number.
#pragma once

#include <wristsim/lcd.h>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/objects.h"

// The LCD back buffer. Constructed empty during static initialisation, right after the
// application object; given its bitmap by LcdCreate; destroyed at exit, before that object.
extern CBitmap g_bmpLcd;

// Gives g_bmpLcd its 102 x 64 store; once, before any other operation (the device window's
// initialisation, a test, a tool). An application never calls it: the simulator has.
void LcdCreate();
// The logical font LcdText asks for in a font class.
void LcdCreateFont(CFont* font, int fontClass);

// The title's bars for a text w pixels wide: over rows 1 to 10, columns 0 to a - 1 on the
// left and 101 - a to 101 on the right, a = (101 - w) / 2 - 3. False (no bars) from w = 90.
bool LcdTitleBars(int textWidth, CRect* left, CRect* right);
