/*
 * Converts between milliseconds of local time, counted from 1970-01-01 00:00, and calendar fields.
 * LcdNow takes the count from the installed source, or from the machine's clock when there is
 * none, and splits it into a date and a time of day. Divisions round down, so that times before
 * 1970 also land on the right day.
 */
#include "lcd/clock.h"

#include <chrono>
#include <ctime>

namespace {

LcdClockSource g_source = nullptr;

bool IsLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int64_t y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 to a date, and back, in whole eras of 400 years so that the
// arithmetic is exact for every year.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year: 1 March gives 0, 29 February gives 337 + 28 = 365.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 is the count from 0000-03-01 to 1970-01-01, which
    // therefore gives 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, LcdTime* t) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term keeps the era's final day,
    // 146096, in year 399 instead of 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    t->day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t->month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t->year = static_cast<int>(yoe + era * 400 + (t->month <= 2));
}

// Division in C++ truncates toward zero; this rounds down for either sign: -1 by 1000 gives -1,
// not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// The machine's local time, through the standard library, which every platform's runtime
// answers from its own zone settings (the browser's on the page).
int64_t MachineLocalMs() {
    using namespace std::chrono;
    const int64_t utcMs =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcMs, 1000));
    const std::tm* local = std::localtime(&seconds);
    if (!local) return utcMs;
    const int64_t days = DaysFromCivil(local->tm_year + 1900LL, local->tm_mon + 1, local->tm_mday);
    // std::tm stops at whole seconds, so the milliseconds come from the UTC count.
    const int64_t ms = utcMs - FloorDiv(utcMs, 1000) * 1000;
    return days * kLcdDayMs +
           ((local->tm_hour * 60LL + local->tm_min) * 60 + local->tm_sec) * 1000 + ms;
}

}  // namespace

void LcdSetClockSource(LcdClockSource source) {
    g_source = source;
}

int64_t LcdLocalMs() {
    return g_source ? g_source() : MachineLocalMs();
}

int64_t LcdTimeOfDayMs(int64_t localMs) {
    return localMs - FloorDiv(localMs, kLcdDayMs) * kLcdDayMs;
}

LcdTime LcdTimeOf(int64_t localMs) {
    const int64_t days = FloorDiv(localMs, kLcdDayMs);
    // Never negative, even before 1970: -1 is day -1 with all but one millisecond of the day gone.
    int64_t ms = localMs - days * kLcdDayMs;
    LcdTime t{};
    CivilFromDays(days, &t);
    t.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    t.second = static_cast<int>(ms % 60);
    t.minute = static_cast<int>(ms / 60 % 60);
    t.hour = static_cast<int>(ms / 3600);
    // 1970-01-01 was a Thursday.
    t.weekday = static_cast<int>((days % 7 + 7 + 4) % 7);
    return t;
}

// Refuses a field out of range, such as 29 February in a common year, and then leaves *localMs
// untouched. The weekday is not checked.
bool LcdLocalMsOf(const LcdTime& t, int64_t* localMs) {
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > DaysInMonth(t.year, t.month) || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 59 || t.millisecond < 0 || t.millisecond > 999)
        return false;
    const int64_t days = DaysFromCivil(t.year, t.month, t.day);
    *localMs =
        days * kLcdDayMs + ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
    return true;
}

LcdTime LcdNow() {
    return LcdTimeOf(LcdLocalMs());
}
