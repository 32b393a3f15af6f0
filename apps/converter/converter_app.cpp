// The temperature converter as an application of the device's LCD. It keeps no time and takes
// the executable's name; its side buttons do nothing.
#include <wristsim/lcd_app.h>

#include "apps/converter/conv.h"

extern const LcdApp g_lcdApp = {
    nullptr,  // named after the executable
    ConvStart, ConvLeft, ConvRight, ConvUp, ConvDown, ConvSideLower, ConvSideUpper,
    nullptr,  // no timer
    0,
};
