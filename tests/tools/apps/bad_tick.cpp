// An application whose tick asks for a period the simulator cannot honour.
#include <wristsim/lcd.h>
#include <wristsim/lcd_app.h>

static void Tick() {
    LcdPixel(0, 0, true);
}

extern const LcdApp g_lcdApp = {"Bad tick", nullptr, nullptr, nullptr, nullptr,
                                nullptr,    nullptr, nullptr, Tick,    0};
