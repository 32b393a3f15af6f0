// The temperature converter, the sample application on the LCD. Its state is a set of
// globals, zero at program start: a direction, a Celsius and a Fahrenheit temperature (32-bit
// floats) and the two value texts as last drawn. The keys move the input temperature, the
// other is derived from it in IEEE double arithmetic, and the screen is redrawn into the LCD
// back buffer only; the window shows it at its next repaint.
//
// ConvStart runs once, after LcdCreate and LcdClear. The joystick actions redraw the values
// and the mercury column and nothing else; the side buttons do nothing.
#pragma once

constexpr int CONV_C_TO_F = 0;
constexpr int CONV_F_TO_C = 1;

extern int g_nConvMode;  // CONV_F_TO_C: Fahrenheit is the input; any other value: Celsius
extern float g_fCelsius;
extern float g_fFahrenheit;
extern char g_szCelsius[32];
extern char g_szFahrenheit[32];

void ConvStart();   // ConvReset, then ConvDrawScreen
void ConvReset();   // F to C, 60.0 F and the Celsius derived from it; draws nothing
void ConvUpdate();  // derives the output temperature from the input
void ConvLeft();    // input - 1
void ConvRight();   // input + 1
void ConvUp();      // input + 5
void ConvDown();    // input - 5
void ConvSideUpper();
void ConvSideLower();

// The screen: the whole of it, starting from a cleared LCD, and just the values and the
// mercury column.
void ConvDrawScreen();
void ConvDrawValues();
