// The SDL2 back end, for the screen. Its dialogs are borderless top-level windows with a
// task-bar entry, the application icon and no title, drawn from a software framebuffer
// (no OpenGL: it would cost start-up time and memory on machines without a GPU) and shaped
// with the X shape extension where the windowing system is X11 (XWayland included). Where
// shaped windows cannot be had, windows stay rectangular and everything else works.
//
// The modal loop waits for events and paints invalidated windows when the queue is empty;
// nothing polls, so an idle program uses no CPU. The pointer is hit-tested on every motion
// (SDL asks its hit-test callback only for presses on X11), and a press answered HTCAPTION
// is handed to the window manager as a move of the window.
//
// Message boxes are SDL's own where it can show one; where it cannot (SDL's box needs the X
// server's core fonts, which a server may lack) the core shows the layer's own box in a
// decorated window of this back end, modal for its owner.
//
//   int main(int argc, char** argv) {
//       AfxSetBackend(SdlBackend());
//       return AfxWinMain(argc, argv);   // 1, with a line on stderr, when no display opens
//   }
#pragma once

#include "platform/window/native.h"

// The process's one SDL back end; the display is opened at the first window.
native::Backend* SdlBackend();

// Makes SDL's own message box count as failed, so that the layer's box shows.
void SdlForceSystemMessageBoxFailureForTesting(bool fail);
// The X11 window of a native window of this back end (0 where it is not X11), for tests that
// read the window back from the X server.
unsigned long SdlX11WindowForTesting(const native::Window* window);
