// The readers of what any X client can put on the server: the window manager's root
// properties, RandR's monitors and the desktop's scale settings. Every answer must lie on the
// screen, whatever the bytes; a rectangle or a place off it is a fault, as a read out of
// bounds is.
#include "platform/window/xlib/properties.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/targets.h"
#include "platform/window/xlib/scale.h"

namespace {

bool Within(const native::Rect& r, const native::Rect& screen) {
    return r.left >= screen.left && r.top >= screen.top && r.right <= screen.right &&
           r.bottom <= screen.bottom && r.left <= r.right && r.top <= r.bottom;
}

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

// The first 8 bytes: the screen's width and height (16 bits each, as X's) and the current
// desktop as _NET_CURRENT_DESKTOP would hold it; the rest is both the properties' 32-bit items
// and a monitors reply's body.
void FuzzProperties(const uint8_t* data, size_t size) {
    if (size < 8) return;
    const int width = 1 + (data[0] | data[1] << 8), height = 1 + (data[2] | data[3] << 8);
    const native::Rect screen{0, 0, width, height};
    uint32_t word = 0;
    std::vector<unsigned long> current{data[4] | data[5] << 8 | data[6] << 16 |
                                       static_cast<unsigned long>(data[7]) << 24};
    // As Xlib hands a CARDINAL out: sign-extended in a long.
    current[0] = static_cast<unsigned long>(long{static_cast<int32_t>(current[0])});
    std::vector<unsigned long> items;
    for (size_t i = 8; i + 4 <= size; i += 4) {
        word = data[i] | data[i + 1] << 8 | data[i + 2] << 16 | uint32_t{data[i + 3]} << 24;
        items.push_back(static_cast<unsigned long>(long{static_cast<int32_t>(word)}));
    }
    const auto perMonitor = xlib::ListedAreas(items, 0, UINT64_MAX, screen);
    const auto desktop = xlib::ListedAreas(items, xlib::CurrentDesktop(current), 1, screen);
    for (const native::Rect& r : perMonitor)
        Check(Within(r, screen));

    std::vector<xlib::Monitor> monitors;
    xlib::ParseMonitors(data + 8, size - 8, data[4], &monitors);
    const native::Rect monitor = xlib::ChooseMonitor(monitors, screen);
    Check(Within(monitor, screen));
    const native::Rect area =
        xlib::WorkAreaOnMonitor(monitor, perMonitor, desktop.empty() ? nullptr : &desktop[0]);
    Check(Within(area, monitor));

    const int scale = xlib::FitScale(data[5] % 20, 575, 340, monitor);
    Check(scale >= 1 && scale <= 19);
    const int w = 575 * scale, h = 340 * scale;
    const native::Point at = xlib::OnScreen({static_cast<int32_t>(word), area.top}, w, h, screen);
    Check(w > width ? at.x == 0 : at.x >= 0 && at.x + w <= width);
    Check(h > height ? at.y == 0 : at.y >= 0 && at.y + h <= height);

    xlib::XSettingsInteger(data, size, "Gdk/WindowScalingFactor");
    const std::string text(reinterpret_cast<const char*>(data), size);
    xlib::ScaleFromResources(text.c_str());
}
