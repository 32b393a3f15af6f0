// An application that forgot its g_lcdApp: it draws, but nothing says what to run.
#include <wristsim/lcd.h>

void NoAppStart() {
    LcdTitle("Forgotten");
}
