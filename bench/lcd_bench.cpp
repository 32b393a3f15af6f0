// The cost of the converter's work on the LCD: the whole start screen, one key press, and the
// primitives they are made of.
#include <benchmark/benchmark.h>

#include "apps/converter/conv.h"
#include "device/keys.h"
#include "lcd/lcd.h"

namespace {

// Called ahead of each timed loop, so creating and clearing the LCD is not part of any figure.
void Prepare() {
    LcdCreate();
    LcdClear();
}

void BM_ConvStart(benchmark::State& state) {
    Prepare();
    for (auto _ : state)
        ConvStart();
}
BENCHMARK(BM_ConvStart);

void BM_KeyPress(benchmark::State& state) {
    Prepare();
    ConvStart();
    // Looked up before the loop, which keeps the search by name out of the timing.
    const DeviceKey* keys[] = {DeviceKeyByName("up"), DeviceKeyByName("down")};
    bool up = true;
    for (auto _ : state) {
        DevicePressKey(*keys[up ? 0 : 1]);
        // Taking the keys in turn keeps the input between 60 and 65 F, so the texts and the
        // mercury column stay the same size however many iterations run.
        up = !up;
    }
}
BENCHMARK(BM_KeyPress);

void BM_LcdText(benchmark::State& state) {
    Prepare();
    for (auto _ : state)
        LcdText(70, 18, "= 60.0", LCD_FONT_LARGE_ALT);
}
BENCHMARK(BM_LcdText);

void BM_LcdTitle(benchmark::State& state) {
    Prepare();
    for (auto _ : state)
        LcdTitle("Convert F->C");
}
BENCHMARK(BM_LcdTitle);

void BM_LcdArcFullCircle(benchmark::State& state) {
    Prepare();
    for (auto _ : state)
        LcdArc(10, 55, 5, 0.0, 6.3);
}
BENCHMARK(BM_LcdArcFullCircle);

// A slanted line, unlike the horizontal and vertical ones of the thermometer's frame.
void BM_LcdLine(benchmark::State& state) {
    Prepare();
    for (auto _ : state)
        LcdLine(15, 53, 96, 57);
}
BENCHMARK(BM_LcdLine);

}  // namespace

BENCHMARK_MAIN();
