// An application of the device's LCD: what the simulator calls, and when. An application
// defines g_lcdApp once and draws only through <wristsim/lcd.h>.
//
//   start      once, after the LCD is created and cleared: draws the first screen
//   a key      its entry, when the key is pressed (null: the key does nothing)
//   tick       every tickMs milliseconds after start, when tick is not null; a late tick is
//              one tick, never a burst; ticks go on in the enlarged view and under the help box.
//              With tickOnClock, ticks fall on whole multiples of tickMs of the time of day
//              (LcdNow), so that a 1000 ms tick comes on each second.
//   help       what F1 shows, in a message box captioned with the name (null: "Failed to
//              launch help."); ASCII reads the same on every platform
//
// A tick whose tickMs is outside 10 to 86400000 stops the program at its start with one line
// on stderr naming the field (exit status 5), as does a program with no g_lcdApp (where the
// platform cannot link a program without one, on Windows, its link names it instead).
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
    unsigned tickMs;      // the timer's period in milliseconds (10 to 86400000)
    // Added later, with defaults, so that an initialiser without them compiles as it did,
    // warnings about missing initialisers included.
    const char* help = nullptr;  // F1's text; lines break at '\n' (null: "Failed to launch
                                 // help.")
    bool tickOnClock = false;    // ticks on whole multiples of tickMs of the time of day
};
extern const LcdApp g_lcdApp;  // defined once, by the application
// clang-format on
