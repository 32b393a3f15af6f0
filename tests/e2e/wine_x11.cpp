// What the Wine cases read from the X server directly: the cursor shown (XFixes) and a
// window's icons (_NET_WM_ICON). Apart from the rest, as Xlib's names (Status, None...) would
// collide with the harness's.
#include "tests/e2e/wine_simulator.h"

// After the harness's headers, whose names Xlib's macros (None, Status...) would replace.
#include <X11/Xatom.h>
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

std::vector<Image> WindowIcons(Desk& desk, unsigned long window) {
    std::vector<Image> icons;
    Display* display = XOpenDisplay(desk.DisplayName().c_str());
    if (!display) return icons;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Format 32 comes as longs: width, height, then ARGB words, for each image.
        const auto* v = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i + 2 <= count;) {
            const unsigned long w = v[i], h = v[i + 1];
            if (w == 0 || h == 0 || w > 1024 || h > 1024 || i + 2 + w * h > count) break;
            Image icon(static_cast<int>(w), static_cast<int>(h));
            for (unsigned long k = 0; k < w * h; ++k)
                icon.pixels[k] = static_cast<uint32_t>(v[i + 2 + k] & 0xFFFFFFFFul);
            icons.push_back(icon);
            i += 2 + w * h;
        }
    }
    if (data) XFree(data);
    XCloseDisplay(display);
    return icons;
}

}  // namespace wine_e2e
