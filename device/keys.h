// The device's parts and keys. A hit code names the part of the device under a point (the
// device window's hit map gives it); six of the parts are keys, and this table binds each to
// the name it is known by outside the window (lcdshot's --key, the benchmarks) and to the
// application's entry for it (<wristsim/lcd_app.h>), so a key is wired in one place.
#pragma once

#include <wristsim/lcd_app.h>

constexpr int HIT_NONE = 0;  // the body
constexpr int HIT_SCREEN = 1;
constexpr int HIT_LEFT = 2;
constexpr int HIT_RIGHT = 3;
constexpr int HIT_UP = 4;
constexpr int HIT_DOWN = 5;
constexpr int HIT_SIDE_LOWER = 6;
constexpr int HIT_SIDE_UPPER = 7;
constexpr int HIT_ZOOMED = 8;  // any point of the enlarged view

struct DeviceKey {
    const char* name;
    int nHitCode;
    void (*LcdApp::*entry)();  // the application's entry for the key
};

// In the order the keys are listed to a user.
inline constexpr DeviceKey DEVICE_KEYS[] = {
    {"left", HIT_LEFT, &LcdApp::left},
    {"right", HIT_RIGHT, &LcdApp::right},
    {"up", HIT_UP, &LcdApp::up},
    {"down", HIT_DOWN, &LcdApp::down},
    {"side-lower", HIT_SIDE_LOWER, &LcdApp::sideLower},
    {"side-upper", HIT_SIDE_UPPER, &LcdApp::sideUpper},
};

// The key of a name (exact, lower case) or of a hit code; nullptr for anything else (the
// body, the screen, the enlarged view).
const DeviceKey* DeviceKeyByName(const char* name);
const DeviceKey* DeviceKeyByHitCode(int nHitCode);
// Runs the application's entry for the key; false when the application has none.
bool DevicePressKey(const DeviceKey& key);
