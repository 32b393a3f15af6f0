#include "apps/converter/conv.h"

int g_nConvMode;
float g_fCelsius;
float g_fFahrenheit;
char g_szCelsius[32];
char g_szFahrenheit[32];

namespace {

// The step is added in 32-bit float: the input is a float and the sum is rounded to one.
void MoveInput(float step) {
    float& input = g_nConvMode == CONV_F_TO_C ? g_fFahrenheit : g_fCelsius;
    input = input + step;
    ConvUpdate();
    ConvDrawValues();
}

}  // namespace

void ConvUpdate() {
    // Widened to double, operated on in the order written, rounded to float once at the end;
    // float arithmetic would make -22 F come out as -30.000002 C.
    if (g_nConvMode == CONV_F_TO_C)
        g_fCelsius = static_cast<float>((double{g_fFahrenheit} - 32.0) * 0.5555555555555556);
    else
        g_fFahrenheit = static_cast<float>(double{g_fCelsius} * 1.8 + 32.0);
}

void ConvReset() {
    g_nConvMode = CONV_F_TO_C;
    g_fCelsius = 15.0f;
    g_fFahrenheit = 60.0f;
    ConvUpdate();
}

void ConvStart() {
    ConvReset();
    ConvDrawScreen();
}

void ConvLeft() {
    MoveInput(-1.0f);
}
void ConvRight() {
    MoveInput(1.0f);
}
void ConvUp() {
    MoveInput(5.0f);
}
void ConvDown() {
    MoveInput(-5.0f);
}
void ConvSideUpper() {}
void ConvSideLower() {}
