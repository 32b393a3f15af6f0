// What the X back ends make of the bytes other programs put on the server: the window
// manager's root properties (_NET_CURRENT_DESKTOP, _NET_WORKAREA, _GTK_WORKAREAS_D<n>) and the
// monitors of RandR's reply, from their items and bytes alone, with no connection. Any client
// may write those properties and any value: every count and index is checked against what was
// read, in unsigned or 64-bit arithmetic, and every rectangle is cut to the screen, so that the
// worst a lying desktop gets is an answer of no use to it (the screen, the monitor), never a
// read outside what was read nor an overflow. Plain types only: the fuzz targets run them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/window/native.h"

namespace xlib {

struct Monitor {
    int x = 0, y = 0, width = 0, height = 0;
    bool primary = false;
};

// Where the two overlap; an empty rectangle (all 0) where they do not.
native::Rect Intersection(const native::Rect& a, const native::Rect& b);

// The current desktop's number as _NET_CURRENT_DESKTOP holds it (a CARDINAL, which Xlib
// hands out sign-extended in a long): 0 when there is none.
uint32_t CurrentDesktop(const std::vector<unsigned long>& items);

// Rectangles as a window manager lists them (x, y, width and height, four CARDINALs each),
// from the rectangle numbered `first` on and at most `count` of them, each cut to the screen;
// those left empty are left out.
std::vector<native::Rect> ListedAreas(const std::vector<unsigned long>& items, uint64_t first,
                                      uint64_t count, const native::Rect& screen);

// The `count` records of an RRGetMonitors reply's body, each followed by its outputs, as they
// come; false (and none) where the body is shorter than they say.
bool ParseMonitors(const uint8_t* body, size_t size, uint32_t count,
                   std::vector<Monitor>* monitors);

// The monitor windows open on: of the monitors, each cut to the screen and the empty ones
// passed over, the primary, else the first; the screen where none is left.
native::Rect ChooseMonitor(const std::vector<Monitor>& monitors, const native::Rect& screen);

// The work area on a monitor: of the window manager's per-monitor work areas the one most on
// the monitor, else its work area for the whole desktop (nullptr: none), within the monitor;
// the monitor itself where neither lies on it.
native::Rect WorkAreaOnMonitor(const native::Rect& monitor,
                               const std::vector<native::Rect>& perMonitor,
                               const native::Rect* desktop);

// Where a width x height window at `at` goes so that it shows: where it is, when it lies
// wholly on the screen; else moved onto the screen by the least, and where it is larger than
// the screen, its top left corner on the screen's.
native::Point OnScreen(native::Point at, int width, int height, const native::Rect& screen);

// The largest scale, from 1 to `scale`, at which a width x height window fits the monitor
// (1 where even that does not).
int FitScale(int scale, int width, int height, const native::Rect& monitor);

}  // namespace xlib
