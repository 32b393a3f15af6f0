// lcdshot's command line: what to play on the device and what to write or compare.
//
// ParseArguments reads argv (argv[0] skipped) into Options, or gives a one-line reason;
// Usage is the text --help prints, naming the application lcdshot was built for.
#pragma once

#include <string>
#include <vector>

#include "device/keys.h"
#include "platform/gdi/types.h"

// One step played on the device: a key, a click at window coordinates, or a wait.
struct Action {
    const DeviceKey* key = nullptr;
    CPoint click;
    long waitMs = -1;  // -1: a key or a click
};

struct Options {
    std::vector<Action> actions;
    bool window = false;
    int scale = 0;  // 0 until --scale is given; 1 without one
    std::string output, expect, diff;
    std::string gif;  // --gif: the picture after every step, as an animation
    bool help = false;
};

std::string Usage();
// Fills *options from the command line; false with a one-line reason in *error.
bool ParseArguments(int argc, char** argv, Options* options, std::string* error);
