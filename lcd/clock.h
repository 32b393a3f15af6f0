// The simulator's time of day behind LcdNow, as milliseconds of the local calendar since
// 1970-01-01 00:00:00.000 (a count that knows no time zone: midnight is a multiple of a day).
// The local time of the machine unless a program sets a source of its own, as lcdshot does
// for its virtual clock. Dates are the proleptic Gregorian calendar, any year from 1 to 9999.
#pragma once

#include <wristsim/lcd.h>

#include <cstdint>

constexpr int64_t kLcdDayMs = 24LL * 60 * 60 * 1000;

using LcdClockSource = int64_t (*)();
// nullptr: the machine's local time again.
void LcdSetClockSource(LcdClockSource source);
// The clock now.
int64_t LcdLocalMs();
// The milliseconds since midnight of a local time.
int64_t LcdTimeOfDayMs(int64_t localMs);
LcdTime LcdTimeOf(int64_t localMs);
// The local time of a calendar date and time; false when a field is out of its range (a day
// past its month's end, February 29 of a common year, an hour from 24).
bool LcdLocalMsOf(const LcdTime& time, int64_t* localMs);
