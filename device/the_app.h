// The LCD application the program runs, and whether it can be run. Every use of g_lcdApp in
// the simulator goes through TheLcdApp, so that a program whose application defines none
// still links and says what is missing at its start instead of failing among internal names.
//
// LcdAppProblem is checked before the device window is made: a non-empty answer is one line
// for stderr, and the program then ends with kExitBadApp.
#pragma once

#include <wristsim/lcd_app.h>

#include <cstdint>
#include <string>

constexpr int kExitBadApp = 5;
constexpr unsigned kMinTickMs = 10;
constexpr unsigned kMaxTickMs = 24u * 60 * 60 * 1000;

// g_lcdApp, or a record of nothing but nulls when the program defines none.
const LcdApp& TheLcdApp();
bool LcdAppDefined();
// Why the application cannot be run as it is written, naming the field and the rule; empty
// when it can.
std::string LcdAppProblem();
// Milliseconds from the time of day todMs (0 to a day) to the next whole multiple of periodMs,
// from 1 to periodMs.
uint32_t MsToNextMultiple(uint64_t todMs, unsigned periodMs);
