// An application of the device's LCD: what the simulator calls, and when. An application
// defines g_lcdApp once and draws only through <wristsim/lcd.h>.
//
//   start      once, after the LCD is created and cleared: draws the first screen
//   a key      its entry, when the key is pressed (null: the key does nothing)
//   tick       every tickMs milliseconds after start, when tick is not null; a late tick is
//              one tick, never a burst; ticks go on in the enlarged view and under the help box
//
// After start, a key or a tick, the window shows what it drew. Everything runs on one thread.
#pragma once

// clang-format off
struct LcdApp {
    const char* name;     // the program's name: window title, message box captions (null: the
                          // executable's name, and no title)
    void (*start)();      // draws the first screen; the LCD is created and cleared before
    void (*left)();       // the four joystick directions
    void (*right)();
    void (*up)();
    void (*down)();
    void (*sideLower)();  // the two right-side buttons
    void (*sideUpper)();
    void (*tick)();       // called every tickMs; null: the application has no timer
    unsigned tickMs;      // the timer's period in milliseconds (from 10)
};
extern const LcdApp g_lcdApp;  // defined once, by the application
// clang-format on
