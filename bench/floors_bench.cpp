// The in-process floors: one joystick press with its full repaint on the headless back end
// against a memcpy of the window's frame, and the converter's screen drawn by the per-call rule
// (a context, pen and font of its own for every operation) against the same screen drawn
// through one held context. Prints its rows of the benchmark table (bench/table.h); the
// benchmark library's own options (--benchmark_filter, ...) apply.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "apps/converter/conv.h"
#include "bench/held_screen.h"
#include "bench/median_reporter.h"
#include "bench/ops.h"
#include "bench/table.h"
#include "device/device_dlg.h"
#include "lcd/lcd.h"
#include "platform/window/headless/headless.h"

namespace {

CWinApp g_app;
constexpr size_t kFrameBytes = 575 * 340 * 4;

void BM_PressAndRepaint(benchmark::State& state) {
    HeadlessBackend backend;
    AfxSetBackend(&backend);
    CDeviceDlg dlg;
    bool up = true;
    backend.SetModalScript([&](HeadlessWindow& w) {
        w.PumpPaint();
        for (auto _ : state) {
            // The joystick's up and down marks in turn, so every press changes the screen.
            w.Press(w.ToScreen(up ? CPoint(103, 173) : CPoint(103, 216)));
            w.Release();
            w.PumpPaint();
            up = !up;
        }
    });
    dlg.DoModal();
    AfxSetBackend(nullptr);
}

void BM_FrameMemcpy(benchmark::State& state) {
    std::vector<unsigned char> from(kFrameBytes, 0x5A), to(kFrameBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void PrepareScreen() {
    LcdCreate();
    LcdClear();
    ConvStart();
}

void BM_ScreenPerCall(benchmark::State& state) {
    PrepareScreen();
    for (auto _ : state)
        ConvDrawScreen();
}

void BM_ScreenHeld(benchmark::State& state) {
    PrepareScreen();
    if (!HeldScreenMatches()) {
        state.SkipWithError("the held context draws other pixels than the converter");
        return;
    }
    for (auto _ : state)
        DrawScreenHeld();
}

}  // namespace

int main(int argc, char** argv) {
    for (auto* b : {benchmark::RegisterBenchmark("BM_PressAndRepaint", BM_PressAndRepaint),
                    benchmark::RegisterBenchmark("BM_FrameMemcpy", BM_FrameMemcpy),
                    benchmark::RegisterBenchmark("BM_ScreenPerCall", BM_ScreenPerCall),
                    benchmark::RegisterBenchmark("BM_ScreenHeld", BM_ScreenHeld)})
        b->Unit(benchmark::kMicrosecond)->MinTime(0.1)->Repetitions(15)->ReportAggregatesOnly(true);
    // Repetitions of all four in random turns, so that a slower stretch of the machine falls
    // on both sides of a ratio.
    RegisterOperationBenchmarks();
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 2;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRow("a press with its repaint (headless) vs memcpy of the frame",
             reporter.Median("BM_PressAndRepaint"), reporter.Median("BM_FrameMemcpy"), "us", 3.0);
    PrintRow("the converter's screen, per-call rule vs one held context",
             reporter.Median("BM_ScreenPerCall"), reporter.Median("BM_ScreenHeld"), "us", 1.5);
    PrintOperationRows(reporter);
    return reporter.Failed() ? 1 : 0;
}
