// The Win32 back end, for native Windows: the device window is a real dialog, created by the
// platform's dialog manager from the template resource, whose keyboard interface turns Enter
// and Escape into IDOK and IDCANCEL. The system hit-tests the pointer (WM_NCHITTEST, answered
// by the core: HTCAPTION makes the system drag the window itself), asks for the cursor
// (WM_SETCURSOR, the system's cursors), delivers presses and double clicks as the dialog
// class has them (WM_LBUTTONDOWN, WM_LBUTTONDBLCLK), shapes the window with SetWindowRgn and
// paints it in the invalidate-and-paint cycle: the core paints its surface when the queue is
// empty, and WM_PAINT puts it on the screen with the paint DC. Message boxes are the
// platform's MessageBox, closed as by their OK when another program hides them.
//
// The process declares itself DPI aware when the back end opens (win32_dpi.h), and shows every
// window at the integer scale of the primary monitor's DPI: at 96, as the dialog manager makes
// it; at any other, the template's size in the core's pixels times S, each pixel an S x S
// block, with double clicks found in the core's pixels. A change of DPI while the program runs
// changes nothing: the scale, size and place stay.
//
// Only the back end's bridge files include <windows.h>; they include native.h and this header
// and no other header of the layer.
//
//   int main(int argc, char** argv) {
//       AfxSetBackend(Win32Backend());
//       return AfxWinMain(argc, argv);
//   }
#pragma once

#include "platform/window/native.h"

// The process's one Win32 back end.
native::Backend* Win32Backend();
