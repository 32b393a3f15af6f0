// The device's keys. A hit code names the part of the device under a point (the device
// window's hit map gives it); six of the parts are keys, and this table binds each to the
// name it is known by outside the window and to the converter's action for it. The device
// window dispatches its presses through the table, lcdshot parses --key names from it, and
// the benchmarks press keys by it, so a key is wired in one place.
#pragma once

#include "converter/conv.h"

constexpr int HIT_NONE = 0;  // the body
constexpr int HIT_SCREEN = 1;
constexpr int HIT_LEFT = 2;
constexpr int HIT_RIGHT = 3;
constexpr int HIT_UP = 4;
constexpr int HIT_DOWN = 5;
constexpr int HIT_SIDE_LOWER = 6;
constexpr int HIT_SIDE_UPPER = 7;
constexpr int HIT_ZOOMED = 8;  // any point of the enlarged view

struct ConvKey {
    const char* name;
    int nHitCode;
    void (*action)();
};

// In the order the keys are listed to a user.
inline constexpr ConvKey CONV_KEYS[] = {
    {"left", HIT_LEFT, ConvLeft},
    {"right", HIT_RIGHT, ConvRight},
    {"up", HIT_UP, ConvUp},
    {"down", HIT_DOWN, ConvDown},
    {"side-lower", HIT_SIDE_LOWER, ConvSideLower},
    {"side-upper", HIT_SIDE_UPPER, ConvSideUpper},
};

// The key of a name (exact, lower case) or of a hit code; nullptr for anything else (the
// body, the screen, the enlarged view).
const ConvKey* ConvKeyByName(const char* name);
const ConvKey* ConvKeyByHitCode(int nHitCode);
