// The web back end: the simulator on a page in the browser, built with Emscripten. Each
// window is a <canvas> on the page whose CSS position is the window's place (the device's is
// #device, the layer's box #box); its shape is a CSS clip-path, so presses outside the outline
// go to the page. Pointer and key events are queued in the order the browser gives them, each
// with its own time and place, and the modal loops wait on a promise through Asyncify: no
// timer and no polling, so an idle page runs no script. A press answered kHitCaption moves
// the canvas while the button is held. The layer's box draws its own caption, as the page has
// no window manager. When the program ends the page says so ("The simulator has ended").
//
//   AfxSetBackend(WebBackend());  // the page's entry, before AfxWinMain
//
// The page (a <div id="screen"> to hold the canvases) is ours: platform/window/web/page.html.
#pragma once

#include "platform/window/native.h"

native::Backend* WebBackend();

// What the device's canvas is said to show, for screen readers: the LCD's text ("" for none).
void WebDescribeDevice(const char* text);
