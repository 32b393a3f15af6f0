// The calendar behind LcdNow: dates and weekdays across month and year ends and leap days,
// the dates that do not exist, and a clock source of the caller's.
#include "lcd/clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The weekday goes in last as w0 to w6 with Sunday as 0, so 1 January 1970, a Thursday, ends in
// w4. Comparing one string checks all eight fields at once and shows the whole date on a failure.
std::string Text(const LcdTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d w%d", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, t.millisecond, t.weekday);
    return text;
}

// EXPECT_TRUE does not stop the test: a date that is refused is reported by its text and the
// caller goes on with 0.
int64_t LocalMs(const LcdTime& t) {
    int64_t ms = 0;
    EXPECT_TRUE(LcdLocalMsOf(t, &ms)) << Text(t);
    return ms;
}

// Each start leaves its weekday 0, so the weekday in the expected text has to be worked out from
// the date. The century years differ: a day after 28 February is 29 February in 2000 but 1 March
// in 2100.
TEST(LcdClock, DatesAndWeekdaysAcrossMonthEndsLeapDaysAndEras) {
    struct Case {
        LcdTime from;
        int64_t laterMs;
        const char* then;
    } cases[] = {
        {{1970, 1, 1, 0, 0, 0, 0, 0}, 0, "1970-01-01 00:00:00.000 w4"},
        {{2000, 1, 1, 0, 0, 0, 0, 0}, 0, "2000-01-01 00:00:00.000 w6"},
        {{2028, 2, 29, 23, 59, 59, 400, 0}, 600, "2028-03-01 00:00:00.000 w3"},
        {{2028, 2, 28, 23, 59, 59, 999, 0}, 1, "2028-02-29 00:00:00.000 w2"},
        {{2027, 2, 28, 23, 59, 59, 999, 0}, 1, "2027-03-01 00:00:00.000 w1"},
        {{2100, 2, 28, 12, 0, 0, 0, 0}, kLcdDayMs, "2100-03-01 12:00:00.000 w1"},
        {{2000, 2, 28, 12, 0, 0, 0, 0}, kLcdDayMs, "2000-02-29 12:00:00.000 w2"},
        {{2027, 4, 30, 23, 59, 59, 0, 0}, 1000, "2027-05-01 00:00:00.000 w6"},
        {{2027, 12, 31, 23, 59, 59, 500, 0}, 500, "2028-01-01 00:00:00.000 w6"},
        {{1969, 12, 31, 23, 59, 59, 999, 0}, 0, "1969-12-31 23:59:59.999 w3"},
        {{1, 1, 1, 0, 0, 0, 0, 0}, 0, "0001-01-01 00:00:00.000 w1"},
        {{9999, 12, 31, 23, 59, 59, 999, 0}, 0, "9999-12-31 23:59:59.999 w5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(LcdTimeOf(LocalMs(c.from) + c.laterMs)), c.then) << Text(c.from);
}

TEST(LcdClock, DatesThatDoNotExistAreRefused) {
    const LcdTime refused[] = {
        {2027, 2, 29, 0, 0, 0, 0, 0},   {2100, 2, 29, 0, 0, 0, 0, 0}, {2027, 4, 31, 0, 0, 0, 0, 0},
        {2027, 13, 1, 0, 0, 0, 0, 0},   {2027, 0, 1, 0, 0, 0, 0, 0},  {2027, 1, 0, 0, 0, 0, 0, 0},
        {2027, 1, 1, 24, 0, 0, 0, 0},   {2027, 1, 1, 0, 60, 0, 0, 0}, {2027, 1, 1, 0, 0, 60, 0, 0},
        {2027, 1, 1, 0, 0, 0, 1000, 0}, {0, 1, 1, 0, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0, 0},
        {2027, 1, 1, -1, 0, 0, 0, 0},
    };
    for (const LcdTime& t : refused) {
        // 123 is a marker: a refusal must leave the caller's variable as it was.
        int64_t ms = 123;
        EXPECT_FALSE(LcdLocalMsOf(t, &ms)) << Text(t);
        EXPECT_EQ(ms, 123);
    }
}

// The source is a plain function without arguments, so the time it answers has to sit outside it.
int64_t g_fixed = 0;
int64_t Fixed() {
    return g_fixed;
}

TEST(LcdClock, NowReadsTheSourceSetAndTheMachineWithoutOne) {
    g_fixed = LocalMs({2028, 2, 29, 13, 14, 15, 16, 0});
    LcdSetClockSource(Fixed);
    EXPECT_EQ(Text(LcdNow()), "2028-02-29 13:14:15.016 w2");
    // 13:14:15.016 is 47,655,016 ms after midnight.
    EXPECT_EQ(LcdTimeOfDayMs(LcdLocalMs()), ((13 * 60 + 14) * 60 + 15) * 1000 + 16);
    // Null goes back to the machine's clock, also for the tests that run later. That time is
    // unknown here, so only ranges are checked.
    LcdSetClockSource(nullptr);
    const LcdTime now = LcdNow();
    EXPECT_GE(now.year, 2024);
    EXPECT_LE(now.year, 9999);
    EXPECT_GE(now.weekday, 0);
    EXPECT_LE(now.weekday, 6);
}

}  // namespace
