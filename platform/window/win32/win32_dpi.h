// The Win32 back end's integer scale S: each of the core's pixels an S x S block of the
// screen's, S being the monitor's dots per inch / 96, rounded to the nearest (halves up), at
// least 1. The process says it draws for each monitor's DPI itself, so that the system shows
// its pixels as they are instead of stretching a 96-DPI window, blurred.
//
// Plain types only, like native.h: the rule is tested without <windows.h>.
#pragma once

namespace win32 {

// Beyond it the device would no longer fit any screen made.
constexpr int kMaxScale = 16;

// S for a reading of dots per inch; 0 for a reading that gives none (0, negative, or past
// kMaxScale's), so that the next source is asked.
int ScaleOfDpi(long dpi);

// How far the system was told that the process draws for the DPI itself.
enum class DpiAwareness {
    Unaware,     // nothing took: the system stretches the windows, and S is 1
    System,      // for the system's DPI, the same on every monitor
    PerMonitor,  // for each monitor's own
};

// Tells the system once, before the process's first window, with the best call it has:
// SetProcessDpiAwarenessContext (per monitor v2, else v1), else SetProcessDpiAwareness,
// else SetProcessDPIAware, each looked up at run time. Later calls give the first answer.
DpiAwareness DeclareDpiAwareness();

// The DPI the process draws windows on the primary monitor at (the work area is there): the
// monitor's own where the process draws for each monitor (GetDpiForMonitor), else the system's
// (GetDpiForSystem, else the screen DC's LOGPIXELSX); 0 for an unaware process or where no
// reading gives a scale. S is then ScaleOfDpi of it, or 1.
long PrimaryMonitorDpi(DpiAwareness awareness);

}  // namespace win32
