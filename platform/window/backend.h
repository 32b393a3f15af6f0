// Which back end the layer runs on. The seam itself, what a back end implements, is
// platform/window/native.h; the core's side of each window is platform/window/window_host.h.
//
//   AfxSetBackend(SdlBackend());          // the program's entry, before AfxWinMain
//   AfxSetBackend(&headlessBackend);      // tests and tools (platform/window/headless/)
//
// Without one, DoModal fails as if there were no display.
#pragma once

#include "platform/window/native.h"
#include "platform/window/wnd.h"

void AfxSetBackend(native::Backend* backend);
native::Backend* AfxGetBackend();

// The shared handle of a system cursor, as LoadStandardCursor gives it.
HCURSOR StandardCursorHandle(StandardCursor which);
// The native shape of a cursor handle.
native::Cursor NativeCursor(HCURSOR cursor);
// A key on either side of the seam; VK_OTHER and Key::Other for keys the layer has no name for.
UINT VirtualKeyOf(native::Key key);
native::Key NativeKeyOf(UINT vk);
