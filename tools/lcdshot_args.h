// lcdshot's command line: what to play on the device and what to write or compare.
//
// ParseArguments reads argv (argv[0] skipped) into Options, or gives a one-line reason;
// Usage is the text --help prints, naming the application lcdshot was built for.
#pragma once

#include <cstdint>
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
    // The clock's start, local milliseconds (lcd/clock.h): --time, else kDefaultStartMs.
    int64_t startMs = 0;
    bool timeGiven = false;
    std::string store;  // --store DIR; empty: the settings are kept in memory
};

// 2000-01-01 00:00:00.000, a Saturday: the time lcdshot starts at without --time.
constexpr int64_t kDefaultStartMs = 10957LL * 24 * 60 * 60 * 1000;

std::string Usage();
// Fills *options from the command line; false with a one-line reason in *error.
bool ParseArguments(int argc, char** argv, Options* options, std::string* error);
