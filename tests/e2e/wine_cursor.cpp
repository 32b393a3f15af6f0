// The cursor the X server shows, read through XFixes: apart from the rest of the Wine cases,
// as Xlib's names (Status, Window...) would collide with the harness's.
#include "tests/e2e/wine_simulator.h"

// After the harness's headers, whose names Xlib's macros (None, Status...) would replace.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace wine_e2e {

std::string CursorAt(Desk& desk, Point screen) {
    desk.MoveTo(screen);
    Display* display = XOpenDisplay(desk.DisplayName().c_str());
    if (!display) return "(no display)";
    std::string name;
    if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
        name = image->name ? image->name : "(unnamed)";
        XFree(image);
    }
    XCloseDisplay(display);
    return name;
}

}  // namespace wine_e2e
