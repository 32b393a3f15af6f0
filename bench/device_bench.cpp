// The cost of one press on the device window with the repaint that follows, and of a repaint
// alone, on the headless back end: the same road as on the screen, without presenting.
#include <benchmark/benchmark.h>

#include "device/device_dlg.h"
#include "platform/window/headless/headless.h"

namespace {

CWinApp g_app;

template <typename Body>
void RunDevice(benchmark::State& state, Body body) {
    HeadlessBackend backend;
    AfxSetBackend(&backend);
    CDeviceDlg dlg;
    backend.SetModalScript([&](HeadlessWindow& w) {
        w.PumpPaint();
        for (auto _ : state)
            body(w);
    });
    dlg.DoModal();
    AfxSetBackend(nullptr);
}

void BM_PressAndRepaint(benchmark::State& state) {
    bool up = true;
    RunDevice(state, [&](HeadlessWindow& w) {
        w.Press(w.ToScreen(up ? CPoint(103, 173) : CPoint(103, 216)));
        w.Release();
        w.PumpPaint();
        up = !up;
    });
}
BENCHMARK(BM_PressAndRepaint);

void BM_Repaint(benchmark::State& state) {
    RunDevice(state, [](HeadlessWindow& w) {
        w.Expose();
        w.PumpPaint();
    });
}
BENCHMARK(BM_Repaint);

void BM_PointerMove(benchmark::State& state) {
    RunDevice(state, [](HeadlessWindow& w) { w.PointerMove(w.ToScreen(CPoint(120, 120))); });
}
BENCHMARK(BM_PointerMove);

}  // namespace

BENCHMARK_MAIN();
