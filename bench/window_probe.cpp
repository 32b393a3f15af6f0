// window_probe: the simulator against the bare SDL2 and Xlib programs on a running X display
// (a private Xvfb with a window manager), timed from the outside, and its rows of the
// benchmark table (bench/table.h).
//
//   window_probe [--runs N] [--idle SECONDS] [--ticking STOPWATCH] REGION_FILE SIMULATOR
//                BARE_SDL BARE_XLIB [X11_SIM]
//
// SIMULATOR is the SDL program; X11_SIM, when given, is the simulator on its X11 back end,
// measured in the same runs, and again at scale 2 (GDK_SCALE=2 for it alone, its window twice
// the size): its first frame against bare Xlib's, its presses against its own at scale 1.
// Each has its own budgets. Each run starts the programs one after
// another, in an order shuffled anew for every run (from a fixed seed, so every run of the
// probe takes the same orders): a program's figures depend a little on the one that ran just
// before it, and in a fixed turn each program always follows the same one, which favours some
// by a few per cent. For each: the time from the start of the process until its window
// shows the first frame (the LCD's background colour at the LCD's place), the time from
// presses on the joystick's up and down marks until the pixels there change (the simulators
// and the bare Xlib program), and the peak resident memory (VmHWM) before it is ended. Medians
// of all runs. One more run of each simulator measures the CPU it uses while idle, and with
// --ticking, one of the stopwatch, running (up pressed), against the bare Xlib program
// putting the LCD's place every 100 ms. Needs XTest.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/probe_proc.h"
#include "bench/table.h"

extern char** environ;

namespace {

unsigned long PixelAt(Display* d, int x, int y) {
    XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0;
    unsigned long p = XGetPixel(img, 0, 0) & 0xFFFFFF;
    XDestroyImage(img);
    return p;
}

// The top-left corner of a mapped 575 x 340 top-level window (or window manager's frame).
bool FindWindow(Display* d, int* x, int* y, int scale = 1) {
    Window root = DefaultRootWindow(d), parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &n)) return false;
    bool found = false;
    for (unsigned i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
            a.width == 575 * scale && a.height == 340 * scale) {
            *x = a.x;
            *y = a.y;
            found = true;
        }
    }
    if (children) XFree(children);
    return found;
}

struct Program {
    std::vector<std::string> argv;
    bool answersPresses;
    bool pressUpFirst = false;  // before the CPU it uses is measured
    bool cpuInNs = false;       // CpuNs rather than CpuTicks
    std::vector<double> startMs, pressMs, peakKb;
    int outlivedSigterm = 0;
    int scale = 1;  // GDK_SCALE, set for it alone; its window that many times larger
};

// Presses of a run: the figure is a median of RUNS times this many, each of which lands at
// some point of the probe's polling period, so it takes many for the median to settle.
constexpr int kPressesPerRun = 8;
constexpr unsigned long kLcdBackground = 0x9CCF63;

// Presses on the up mark and the down mark in turn, each timed until the mercury at the LCD's
// (72, 55) comes or goes (the bare program turns the whole LCD's place over on any press).
void MeasurePresses(Display* d, int wx, int wy, int s, std::vector<double>* ms) {
    for (int i = 0; i < kPressesPerRun; ++i) {
        const unsigned long was = PixelAt(d, wx + (54 + 72) * s, wy + (82 + 55) * s);
        XTestFakeMotionEvent(d, -1, wx + 103 * s, wy + (i % 2 ? 216 : 173) * s, 0);
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const auto t1 = Clock::now();
        XTestFakeButtonEvent(d, 1, True, 0);
        XTestFakeButtonEvent(d, 1, False, 0);
        XSync(d, False);
        if (WaitFor([&] { return PixelAt(d, wx + (54 + 72) * s, wy + (82 + 55) * s) != was; },
                    5000))
            ms->push_back(Ms(Clock::now() - t1));
    }
}

// Openbox names itself and sets the work area before its event loop runs, and a window
// asked to be mapped in between is, now and then, never mapped. Timing starts once a window
// of the probe's own has been managed (asked again while it is not), and is gone again.
bool WindowManagerTakesWindows(Display* d) {
    XSetWindowAttributes a{};
    const Window probe = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, CopyFromParent,
                                       InputOutput, CopyFromParent, 0, &a);
    bool shown = false;
    for (int i = 0; i < 20 && !shown; ++i) {
        XMapWindow(d, probe);
        XFlush(d);
        shown = WaitFor(
            [&] {
                XWindowAttributes wa;
                return XGetWindowAttributes(d, probe, &wa) && wa.map_state == IsViewable;
            },
            500);
    }
    XDestroyWindow(d, probe);
    XSync(d, False);
    return shown;
}

// One start of the program; the CPU ticks it used while idle for idleSeconds, if asked.
long OneRun(Display* d, Program& p, int idleSeconds) {
    std::vector<char*> argv;
    for (std::string& a : p.argv)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The scale is the program's alone: GDK_SCALE of the probe's environment goes to no one.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "GDK_SCALE=", 10) != 0) env.push_back(*e);
    const int s = p.scale;
    if (s != 1) env.push_back("GDK_SCALE=" + std::to_string(s));
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid;
    long idleTicks = -1;
    const auto t0 = Clock::now();
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int wx = 0, wy = 0;
    if (WaitFor(
            [&] {
                return FindWindow(d, &wx, &wy, s) &&
                       PixelAt(d, wx + 94 * s, wy + 127 * s) == kLcdBackground;
            },
            10000)) {
        p.startMs.push_back(Ms(Clock::now() - t0));
        if (p.pressUpFirst) {
            XTestFakeMotionEvent(d, -1, wx + 103, wy + 173, 0);
            XTestFakeButtonEvent(d, 1, True, 0);
            XTestFakeButtonEvent(d, 1, False, 0);
            XSync(d, False);
        }
        if (idleSeconds > 0) {
            auto cpu = [&] { return p.cpuInNs ? CpuNs(pid) : CpuTicks(pid); };
            const long before = cpu();
            std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
            idleTicks = before < 0 ? -1 : cpu() - before;
        }
        if (p.answersPresses) MeasurePresses(d, wx, wy, s, &p.pressMs);
        p.peakKb.push_back(ProcField(pid, "status", "VmHWM:"));
    } else {
        std::fprintf(stderr, "window_probe: %s showed no frame\n", argv[0]);
    }
    if (!End(pid)) ++p.outlivedSigterm;
    // The next program's window must not be mistaken for this one's.
    int x, y;
    WaitFor([&] { return !FindWindow(d, &x, &y, s); }, 5000);
    return idleTicks;
}

// The budgets of one simulator, as ratios to the floors (0: none, for information).
struct Budgets {
    double startVsSdl, rssVsSdl, startVsXlib, rssVsXlib, pressVsXlib;
};
// The X11 program, with no toolkit between it and the server, is held closer to the floors.
constexpr Budgets kSdlBudgets{1.15, 1.2, 0, 0, 0};
constexpr Budgets kX11Budgets{0.5, 0.75, 1.25, 1.3, 1.0};

// The rows of one simulator against both floor programs.
void PrintRows(const std::string& who, const Program& sim, const Program& sdl, const Program& xlib,
               const std::string& runs, const Budgets& b) {
    PrintRow("start-up to the first frame, " + who + " vs bare SDL2" + runs, Median(sim.startMs),
             Median(sdl.startMs), "ms", b.startVsSdl);
    PrintRow("peak RSS, " + who + " vs bare SDL2", Median(sim.peakKb) / 1024,
             Median(sdl.peakKb) / 1024, "MB", b.rssVsSdl);
    PrintRow("start-up to the first frame, " + who + " vs bare Xlib" + runs, Median(sim.startMs),
             Median(xlib.startMs), "ms", b.startVsXlib);
    PrintRow("peak RSS, " + who + " vs bare Xlib", Median(sim.peakKb) / 1024,
             Median(xlib.peakKb) / 1024, "MB", b.rssVsXlib);
    PrintRow("press to changed pixels on the X server, " + who + " vs bare Xlib",
             Median(sim.pressMs), Median(xlib.pressMs), "ms", b.pressVsXlib);
}

void PrintIdle(const std::string& who, long ticks, int seconds) {
    PrintAbsoluteRow("CPU over " + std::to_string(seconds) + " s idle, " + who,
                     ticks < 0 ? -1 : double(ticks) / sysconf(_SC_CLK_TCK), "s", 0);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 21, idle = 10, i = 1;
    std::string stopwatch;
    for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
        if (!std::strcmp(argv[i], "--runs"))
            runs = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--idle"))
            idle = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--ticking"))
            stopwatch = argv[i + 1];
    }
    if (argc - i != 4 && argc - i != 5) {
        std::fprintf(stderr,
                     "usage: window_probe [--runs N] [--idle SECONDS] REGION_FILE SIMULATOR "
                     "BARE_SDL BARE_XLIB [X11_SIM]\n");
        return 2;
    }
    // Windows come and go under the probe's feet (a program just ended): no error is fatal.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "window_probe: cannot open the display\n");
        return 2;
    }
    if (!WindowManagerTakesWindows(d)) {
        std::fprintf(stderr, "window_probe: the window manager maps no window\n");
        return 2;
    }
    const std::string region = argv[i];
    std::vector<Program> programs = {{{argv[i + 1]}, true, false, false, {}, {}, {}},
                                     {{argv[i + 2], region}, false, false, false, {}, {}, {}},
                                     {{argv[i + 3], region}, true, false, false, {}, {}, {}}};
    if (argc - i == 5) {
        programs.push_back({{argv[i + 4]}, true, false, false, {}, {}, {}});
        // The X11 program again on a 2x desktop (GDK_SCALE=2), in the same runs.
        programs.push_back({{argv[i + 4]}, true, false, false, {}, {}, {}});
        programs.back().scale = 2;
    }
    const size_t n = programs.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::mt19937 shuffler(20261222);
    for (int run = 0; run < runs; ++run) {
        std::shuffle(order.begin(), order.end(), shuffler);
        for (size_t k : order)
            OneRun(d, programs[k], 0);
    }
    // The idle runs, one per simulator.
    std::vector<long> idleTicks;
    for (size_t k = 0; k < n; ++k) {
        if (k == 1 || k == 2 || programs[k].scale != 1) continue;
        Program idleRun{programs[k].argv, false, false, false, {}, {}, {}};
        idleTicks.push_back(idle > 0 ? OneRun(d, idleRun, idle) : 0);
        programs[k].outlivedSigterm += idleRun.outlivedSigterm;
    }
    // A ticking application, running, and the least a program ticking as often can do.
    long tickingTicks[2] = {0, 0};
    if (!stopwatch.empty()) {
        Program running{{stopwatch}, false, true, true, {}, {}, {}};
        Program bare{{programs[2].argv[0], region, "100"}, false, false, true, {}, {}, {}};
        tickingTicks[0] = OneRun(d, running, idle);
        tickingTicks[1] = OneRun(d, bare, idle);
    }
    XCloseDisplay(d);

    const Program &sim = programs[0], &sdl = programs[1], &xlib = programs[2];
    const std::string medians = " (medians of " + std::to_string(runs) + ")";
    PrintRows("SDL program", sim, sdl, xlib, medians, kSdlBudgets);
    if (idle > 0) PrintIdle("SDL program", idleTicks[0], idle);
    if (n == 5) {
        const Program &x11 = programs[3], &x11At2 = programs[4];
        PrintRows("X11 program", x11, sdl, xlib, medians, kX11Budgets);
        if (idle > 0) PrintIdle("X11 program", idleTicks[1], idle);
        // At S = 2 the window has four times the pixels, scaled as they are presented.
        PrintRow("start-up to the first frame, X11 program at scale 2 vs bare Xlib" + medians,
                 Median(x11At2.startMs), Median(xlib.startMs), "ms", 2.2);
        PrintRow("press to changed pixels on the X server, X11 program at scale 2 vs at 1",
                 Median(x11At2.pressMs), Median(x11.pressMs), "ms", 1.1);
    }
    if (!stopwatch.empty())
        PrintRow("CPU over " + std::to_string(idle) +
                     " s, the stopwatch running vs bare Xlib "
                     "putting the LCD every 100 ms",
                 tickingTicks[0] / 1e9, tickingTicks[1] / 1e9, "s", 1.5);
    for (const Program& p : programs)
        if (p.outlivedSigterm)
            std::fprintf(stderr, "window_probe: %s outlived SIGTERM %d times in %d runs\n",
                         p.argv[0].c_str(), p.outlivedSigterm, runs);
    const size_t want = static_cast<size_t>(runs);
    bool complete =
        std::all_of(idleTicks.begin(), idleTicks.end(), [](long t) { return t >= 0; }) &&
        tickingTicks[0] >= 0 && tickingTicks[1] >= 0;
    for (const Program& p : programs)
        complete &= p.startMs.size() == want &&
                    (!p.answersPresses || p.pressMs.size() == want * kPressesPerRun);
    return complete ? 0 : 1;
}
