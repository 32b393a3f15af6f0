// A watch face with an alarm on the device's LCD: the time to the second, the date, and the
// alarm's time, kept between runs. up and down move the alarm by ten minutes, side-upper sets
// it on or off; when it is on, its minute is shown ringing. Written against the kit alone:
// <wristsim/lcd.h> to draw, read the clock and keep the setting, <wristsim/lcd_app.h> to be run.
#include <wristsim/lcd.h>
#include <wristsim/lcd_app.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr int kDayMinutes = 24 * 60;
constexpr int kAlarmStep = 10;

// The setting's bytes: the alarm's minute of the day, and 1 when it is on.
struct Alarm {
    int32_t minute;
    int32_t on;
};

Alarm g_alarm = {7 * 60, 0};

// A bell, 9 x 9, one bit a pixel, the most significant first.
const unsigned char kBell[] = {
    0x08, 0x00,  // ....#....
    0x1C, 0x00,  // ...###...
    0x3E, 0x00,  // ..#####..
    0x3E, 0x00,  // ..#####..
    0x3E, 0x00,  // ..#####..
    0x7F, 0x00,  // .#######.
    0xFF, 0x80,  // #########
    0x00, 0x00,  // .........
    0x08, 0x00,  // ....#....
};

const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool Ringing(const LcdTime& now) {
    return g_alarm.on && now.hour * 60 + now.minute == g_alarm.minute;
}

void DrawTime(const LcdTime& now) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    LcdEraseRect(0, 14, LCD_WIDTH - 1, 40);
    LcdText((LCD_WIDTH - LcdTextWidth(text, LCD_FONT_LARGE)) / 2, 15, text, LCD_FONT_LARGE);
    std::snprintf(text, sizeof text, "%s %d %s %d", kWeekdays[now.weekday], now.day,
                  kMonths[now.month - 1], now.year);
    LcdText((LCD_WIDTH - LcdTextWidth(text, LCD_FONT_SMALL)) / 2, 29, text, LCD_FONT_SMALL);
}

void DrawAlarm(const LcdTime& now) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d %s", g_alarm.minute / 60, g_alarm.minute % 60,
                  g_alarm.on ? "on" : "off");
    LcdEraseRect(0, 44, LCD_WIDTH - 1, LCD_HEIGHT - 1);
    if (g_alarm.on) LcdBitmap(24, 49, 9, 9, kBell);
    LcdText(36, 48, text, LCD_FONT_SMALL);
    // A ringing alarm shows its line in reverse.
    if (Ringing(now)) LcdInvertRect(0, 45, LCD_WIDTH - 1, LCD_HEIGHT - 1);
}

void Draw() {
    const LcdTime now = LcdNow();
    DrawTime(now);
    DrawAlarm(now);
}

void Start() {
    Alarm saved;
    if (LcdLoad("alarm", &saved, sizeof saved) && saved.minute >= 0 && saved.minute < kDayMinutes)
        g_alarm = saved;
    LcdTitle("Watch");
    Draw();
}

void Change(int minutes, bool toggle) {
    g_alarm.minute = (g_alarm.minute + minutes + kDayMinutes) % kDayMinutes;
    if (toggle) g_alarm.on = !g_alarm.on;
    LcdSave("alarm", &g_alarm, sizeof g_alarm);
    DrawAlarm(LcdNow());
}

void Up() {
    Change(kAlarmStep, false);
}
void Down() {
    Change(-kAlarmStep, false);
}
void Toggle() {
    Change(0, true);
}

}  // namespace

extern const LcdApp g_lcdApp = {
    "Watch",
    Start,
    nullptr,
    nullptr,
    Up,
    Down,  // left, right, up, down
    nullptr,
    Toggle,  // the side buttons: lower, upper
    Draw,
    1000,  // a tick every second...
    "up, down: the alarm 10 minutes later, earlier\nside-upper: the alarm on or off",
    true,  // ...on the second of the clock
};
