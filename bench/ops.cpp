/*
 * Times drawing calls of the LCD kit, each paired with a floor that does comparable work. A
 * benchmark first resets the shared LCD bitmap through Prepare, outside the timed loop, and then
 * repeats its one operation. The table of pairs drives both ends: registration takes names and
 * functions from it, and printing looks the medians up by the same names after the run.
 */
#include "bench/ops.h"

#include <algorithm>

#include "bench/table.h"
#include "lcd/lcd.h"

namespace {

// Converted at compile time, so the direct loops store ready pixel values and pay for no colour
// conversion.
constexpr uint32_t kInk = CBitmap::ToPixel(LCD_INK);
constexpr uint32_t kBackground = CBitmap::ToPixel(LCD_BACKGROUND);

// A 32 x 32 checked picture, four bytes a row.
unsigned char g_picture[32 * 4];

// Clears what an earlier benchmark left on the LCD, as they all draw into the same one. Even
// picture rows become 0x55 and odd ones 0xAA, so half the bits are set.
void Prepare() {
    LcdCreate();
    LcdClear();
    for (size_t i = 0; i < sizeof g_picture; ++i)
        g_picture[i] = (i / 4) % 2 ? 0xAA : 0x55;
}

// Every pixel of a diagonal band, one call each: 1024 pixels.
void BM_Pixels(benchmark::State& state) {
    Prepare();
    // For i = 50 this is x 50, y 3, and set, as 50 % 3 is 2. The direct twin must keep the same
    // three expressions.
    for (auto _ : state)
        for (int i = 0; i < 1024; ++i)
            LcdPixel(i % LCD_WIDTH, (i / 16) % LCD_HEIGHT, i % 3 != 0);
    benchmark::ClobberMemory();
}
void BM_PixelsDirect(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        for (int i = 0; i < 1024; ++i)
            g_bmpLcd.Row((i / 16) % LCD_HEIGHT)[i % LCD_WIDTH] = i % 3 != 0 ? kInk : kBackground;
        // Makes the compiler carry out each pass's stores; as every pass writes the same values,
        // it could otherwise drop repeated ones.
        benchmark::ClobberMemory();
    }
}

void BM_FillRect(benchmark::State& state) {
    Prepare();
    for (auto _ : state)
        LcdFillRect(0, 0, LCD_WIDTH - 1, LCD_HEIGHT - 1);
}
void BM_FillRectDirect(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        for (int y = 0; y < LCD_HEIGHT; ++y) {
            uint32_t* row = g_bmpLcd.Row(y);
            // The end is exclusive, so this covers the columns 0 to LCD_WIDTH - 1 that the call
            // names by its corners.
            std::fill(row, row + LCD_WIDTH, kInk);
        }
        benchmark::ClobberMemory();
    }
}

void BM_InvertRect(benchmark::State& state) {
    Prepare();
    for (auto _ : state)
        LcdInvertRect(0, 0, LCD_WIDTH - 1, LCD_HEIGHT - 1);
}
void BM_InvertRectDirect(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        for (int y = 0; y < LCD_HEIGHT; ++y) {
            uint32_t* row = g_bmpLcd.Row(y);
            // Whatever is not ink turns to ink, so successive passes flip the LCD back and forth.
            for (int x = 0; x < LCD_WIDTH; ++x)
                row[x] = row[x] == kInk ? kBackground : kInk;
        }
        benchmark::ClobberMemory();
    }
}

void BM_Bitmap(benchmark::State& state) {
    Prepare();
    for (auto _ : state)
        LcdBitmap(30, 16, 32, 32, g_picture);
}
void BM_BitmapDirect(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        for (int y = 0; y < 32; ++y) {
            uint32_t* row = g_bmpLcd.Row(16 + y);
            // The leftmost pixel is the byte's top bit. At y 1, x 10 the byte is g_picture[5],
            // 0xAA, and the mask 0x20, so row 17, column 40 gets ink. Clear bits leave the pixel
            // as it was.
            for (int x = 0; x < 32; ++x)
                if (g_picture[y * 4 + x / 8] & (0x80u >> (x % 8))) row[30 + x] = kInk;
        }
        benchmark::ClobberMemory();
    }
}

const char kText[] = "12:34:56";
void BM_TextWidth(benchmark::State& state) {
    Prepare();
    // The width is used nowhere else, so without this the compiler might discard it.
    for (auto _ : state)
        benchmark::DoNotOptimize(LcdTextWidth(kText, LCD_FONT_LARGE));
}
void BM_TextDrawn(benchmark::State& state) {
    Prepare();
    for (auto _ : state)
        LcdText(20, 20, kText, LCD_FONT_LARGE);
}

// The names ours and floor are also the keys for the medians, so they must be unique among all
// registered benchmarks.
struct Pair {
    const char* row;
    const char* ours;
    void (*oursFn)(benchmark::State&);
    const char* floor;
    void (*floorFn)(benchmark::State&);
};
const Pair kPairs[] = {
    {"LcdPixel, 1024 pixels, vs the same written into the LCD's memory", "BM_Pixels", BM_Pixels,
     "BM_PixelsDirect", BM_PixelsDirect},
    {"LcdFillRect, the whole LCD, vs the same written into its memory", "BM_FillRect", BM_FillRect,
     "BM_FillRectDirect", BM_FillRectDirect},
    {"LcdInvertRect, the whole LCD, vs the same written into its memory", "BM_InvertRect",
     BM_InvertRect, "BM_InvertRectDirect", BM_InvertRectDirect},
    {"LcdBitmap, 32 x 32, vs the same written into the LCD's memory", "BM_Bitmap", BM_Bitmap,
     "BM_BitmapDirect", BM_BitmapDirect},
    {"LcdTextWidth vs LcdText of the same text", "BM_TextWidth", BM_TextWidth, "BM_TextDrawn",
     BM_TextDrawn},
};

}  // namespace

// Has to run before the benchmarks are started. The repetitions are what yields the median
// aggregate that MedianReporter keeps.
void RegisterOperationBenchmarks() {
    for (const Pair& p : kPairs)
        for (auto* b : {benchmark::RegisterBenchmark(p.ours, p.oursFn),
                        benchmark::RegisterBenchmark(p.floor, p.floorFn)})
            b->Unit(benchmark::kMicrosecond)
                ->MinTime(0.05)
                ->Repetitions(15)
                ->ReportAggregatesOnly(true);
}

// Call it after the run: a median not yet known is 0, which prints as NOT MEASURED. With 1.5, 3 us
// against 2 us still passes.
void PrintOperationRows(const MedianReporter& reporter) {
    for (const Pair& p : kPairs)
        PrintRow(p.row, reporter.Median(p.ours), reporter.Median(p.floor), "us", 1.5);
}
