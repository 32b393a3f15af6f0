// The integer scale S both X back ends show their windows at: each of the core's pixels an
// S x S block of the screen's. Taken from the desktop's conventions, in this order:
//   1. GDK_SCALE, where it is a whole number from 1 to kMaxScale;
//   2. else the XSETTINGS manager's Gdk/WindowScalingFactor (the same range);
//   3. else Xft.dpi of the server's resources / 96, rounded to the nearest, at least 1;
//   4. else 1.
// A value out of range or unreadable is passed over for the next. Plain types and X's own,
// like xlib.h.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace xlib {

// Beyond it the device would no longer fit any screen made (X's sides are 16 bits).
constexpr int kMaxScale = 16;

// The display's scale, read once when a back end opens it.
int ScreenScale(Display* display, int screen);

// The steps, each 0 where it gives nothing.
// GDK_SCALE's text (nullptr: unset).
int ScaleFromEnvironment(const char* gdkScale);
// The integer setting of that name in an _XSETTINGS_SETTINGS property's bytes.
int XSettingsInteger(const uint8_t* data, size_t size, const std::string& name);
// Xft.dpi in the server's resource string (RESOURCE_MANAGER; nullptr: none), as a scale.
int ScaleFromResources(const char* resources);

}  // namespace xlib
