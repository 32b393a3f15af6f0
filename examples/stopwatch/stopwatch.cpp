// A stopwatch on the device's LCD, in tenths of a second: up starts and stops it, down resets
// it while it is stopped. Written against the kit alone: <wristsim/lcd.h> to draw,
// <wristsim/lcd_app.h> to be run.
#include <wristsim/lcd.h>
#include <wristsim/lcd_app.h>

#include <cstdio>

namespace {

bool g_running = false;
unsigned g_tenths = 0;  // on the display, up to 99:59.9, then round again

void DrawTime() {
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u.%u", g_tenths / 600 % 100, g_tenths / 10 % 60,
                  g_tenths % 10);
    LcdEraseRect(0, 20, LCD_WIDTH - 1, 35);
    LcdText(33, 21, text, LCD_FONT_LARGE);
}

void DrawHint() {
    LcdEraseRect(0, 46, LCD_WIDTH - 1, LCD_HEIGHT - 1);
    const char* hint = g_running ? "up: stop" : g_tenths ? "up: go  down: 0" : "up: start";
    LcdText(2, 50, hint, LCD_FONT_SMALL);
}

void Start() {
    g_running = false;
    g_tenths = 0;
    LcdTitle("Stopwatch");
    DrawTime();
    DrawHint();
}

void Up() {
    g_running = !g_running;
    DrawHint();
}

void Down() {
    if (g_running) return;
    g_tenths = 0;
    DrawTime();
    DrawHint();
}

void Tick() {
    if (!g_running) return;
    ++g_tenths;
    DrawTime();
}

}  // namespace

extern const LcdApp g_lcdApp = {
    "Stopwatch", Start,   nullptr, nullptr, Up, Down,  // left, right, up, down
    nullptr,     nullptr,                              // the side buttons
    Tick,        100,
};
