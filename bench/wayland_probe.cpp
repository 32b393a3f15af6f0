// wayland_probe: the simulator on its Wayland back end against the bare wl_shm program, under
// weston whose output is a window on the X display the probe opens (DISPLAY), the programs
// given the compositor's socket by the environment; timed from the outside, and its rows of
// the benchmark table (bench/table.h).
//
//   wayland_probe [--runs N] [--idle SECONDS] REGION_FILE SIMULATOR BARE_WAYLAND
//   wayland_probe --write-cursors DIR    # the clear cursor theme for weston, in DIR/clear
//
// Wayland tells no one where a window is, and weston places each anew: a program's window is
// found on the output by the LCD's place, a 102 x 64 block of the LCD's background colour.
// For each program, in an order shuffled anew for every run from a fixed seed (as
// window_probe does): the time from the start of the process until that block shows, the
// time from presses on the joystick's up and down marks until the pixels there change, and
// the peak resident memory (VmHWM) before it is ended. Medians of all runs. One more run of
// the simulator measures the CPU it uses while idle. Needs XTest on the outer server.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <spawn.h>

#include <numeric>
#include <random>

#include "bench/bare_shape.h"
#include "bench/probe_proc.h"
#include "bench/table.h"

extern char** environ;

namespace {

constexpr unsigned long kLcdBackground = 0x9CCF63;
constexpr int kPressesPerRun = 8;
constexpr int kWidth = 575, kHeight = 340;

// The outline's bounds in the window, from the region file both programs are shaped by.
struct Bounds {
    int left = kWidth, top = kHeight, right = 0, bottom = 0;
};
struct Output {
    Display* d;
    int x, y, width, height;   // weston's window on the outer server
    unsigned long background;  // the output's colour where no window is
    Bounds outline;
};

// Weston's output: the largest window mapped on the outer server's root.
bool FindOutput(Display* d, Output* out) {
    Window root = DefaultRootWindow(d), parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &n)) return false;
    out->d = d;
    out->width = 0;
    for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
            a.width * a.height > out->width * out->height) {
            out->x = a.x;
            out->y = a.y;
            out->width = a.width;
            out->height = a.height;
        }
    }
    if (children) XFree(children);
    return out->width > 0;
}

// Weston follows the pointer only from the moment it enters the output's window: the pointer
// waits beside the output between presses.
void PointerAside(const Output& o) {
    XTestFakeMotionEvent(o.d, -1, o.x + o.width + 1, o.y + o.height + 1, 0);
    XSync(o.d, False);
}

unsigned long PixelAt(const Output& o, int x, int y) {
    XImage* img =
        XGetImage(o.d, DefaultRootWindow(o.d), o.x + x, o.y + y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0;
    const unsigned long p = XGetPixel(img, 0, 0) & 0xFFFFFF;
    XDestroyImage(img);
    return p;
}

// The shell draws its background some time after the output maps: the output's corners and
// middle are then all of the one colour, which is where no window is.
bool ShowsBackground(Output* o) {
    const unsigned long c = PixelAt(*o, 0, 0);
    for (const auto& [x, y] : {std::pair{o->width - 1, 0},
                               {0, o->height - 1},
                               {o->width - 1, o->height - 1},
                               {o->width / 2, o->height / 2}})
        if (PixelAt(*o, x, y) != c) return false;
    o->background = c;
    return true;
}

// From the region file both programs are shaped by.
Bounds OutlineBounds(const char* regionFile) {
    int n = 0;
    XRectangle* rects = BareLoadShape(regionFile, &n);
    Bounds b;
    for (int i = 0; i < n; ++i) {
        b.left = std::min<int>(b.left, rects[i].x);
        b.top = std::min<int>(b.top, rects[i].y);
        b.right = std::max(b.right, rects[i].x + rects[i].width);
        b.bottom = std::max(b.bottom, rects[i].y + rects[i].height);
    }
    free(rects);
    return b;
}

// The window's corner on the output, once its first frame shows there: what is not the
// output's background spans the outline's bounds, and the LCD's background shows at the LCD's
// place. The bare program is all of that colour, so it is the outline that places a window.
bool FindWindow(const Output& o, int* wx, int* wy) {
    XImage* img =
        XGetImage(o.d, DefaultRootWindow(o.d), o.x, o.y, o.width, o.height, AllPlanes, ZPixmap);
    if (!img) return false;
    int x0 = o.width, y0 = o.height, x1 = -1, y1 = -1;
    for (int y = 0; y < o.height; ++y)
        for (int x = 0; x < o.width; ++x)
            if ((XGetPixel(img, x, y) & 0xFFFFFF) != o.background) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    const Bounds& b = o.outline;
    *wx = x0 - b.left;
    *wy = y0 - b.top;
    const int mx = *wx + 94, my = *wy + 127;
    const bool found = x1 - x0 + 1 == b.right - b.left && y1 - y0 + 1 == b.bottom - b.top &&
                       mx >= 0 && my >= 0 && mx < o.width && my < o.height &&
                       (XGetPixel(img, mx, my) & 0xFFFFFF) == kLcdBackground;
    XDestroyImage(img);
    return found;
}

// Weston draws the pointer into the output, where it would be taken for a window's pixels (it
// stays at the output's corner when the pointer leaves): a cursor theme whose every cursor is
// one clear pixel, for weston's XCURSOR_PATH and XCURSOR_THEME=clear.
bool WriteClearCursors(const std::string& path) {
    const std::string dir = path + "/clear/cursors";
    if (std::system(("mkdir -p '" + dir + "'").c_str()) != 0) return false;
    // An Xcursor file: its header, one table entry, one image of 1 x 1 at nominal size 24.
    const uint32_t words[] = {0x72756358u, 16, 0x10000, 1, 0xFFFD0002u, 24, 28, 36, 0xFFFD0002u,
                              24,          1,  1,       1, 0,           0,  0,  0};
    for (const char* name : {"left_ptr", "default", "arrow", "top_left_arrow", "fleur", "move",
                             "grabbing", "hand1", "hand2", "pointer", "xterm", "text", "watch"}) {
        std::ofstream out(dir + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(words), sizeof words);
        if (!out) return false;
    }
    return true;
}

struct Program {
    std::vector<std::string> argv;
    bool answersPresses;
    std::vector<double> startMs, pressMs, peakKb;
    int outlivedSigterm = 0;
};

// Presses on the up mark and the down mark in turn, each timed until the mercury at the LCD's
// (72, 55) comes or goes (the bare program turns the whole LCD's place over on any press).
void MeasurePresses(const Output& o, int wx, int wy, std::vector<double>* ms) {
    const int px = wx + kLcdLeft + 72, py = wy + kLcdTop + 55;
    for (int i = 0; i < kPressesPerRun; ++i) {
        const unsigned long was = PixelAt(o, px, py);
        XTestFakeMotionEvent(o.d, -1, o.x + wx + 103, o.y + wy + (i % 2 ? 216 : 173), 0);
        XSync(o.d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const auto t1 = Clock::now();
        XTestFakeButtonEvent(o.d, 1, True, 0);
        XTestFakeButtonEvent(o.d, 1, False, 0);
        XSync(o.d, False);
        if (WaitFor([&] { return PixelAt(o, px, py) != was; }, 5000))
            ms->push_back(Ms(Clock::now() - t1));
    }
    PointerAside(o);
}

// One start of the program; the CPU time in ns it used while idle for idleSeconds, if asked.
long OneRun(const Output& o, Program& p, int idleSeconds) {
    std::vector<char*> argv;
    for (std::string& a : p.argv)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    long idleNs = -1;
    const auto t0 = Clock::now();
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int wx = 0, wy = 0;
    if (WaitFor([&] { return FindWindow(o, &wx, &wy); }, 10000)) {
        p.startMs.push_back(Ms(Clock::now() - t0));
        if (idleSeconds > 0) {
            const long before = CpuNs(pid);
            std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
            idleNs = before < 0 ? -1 : CpuNs(pid) - before;
        }
        if (p.answersPresses) MeasurePresses(o, wx, wy, &p.pressMs);
        p.peakKb.push_back(ProcField(pid, "status", "VmHWM:"));
    } else {
        std::fprintf(stderr, "wayland_probe: %s showed no frame\n", argv[0]);
    }
    if (!End(pid)) ++p.outlivedSigterm;
    // The next program's window must not be mistaken for this one's.
    WaitFor([&] { return !FindWindow(o, &wx, &wy); }, 5000);
    return idleNs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && !std::strcmp(argv[1], "--write-cursors"))
        return WriteClearCursors(argv[2]) ? 0 : 1;
    int runs = 21, idle = 10, i = 1;
    for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
        if (!std::strcmp(argv[i], "--runs"))
            runs = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--idle"))
            idle = std::atoi(argv[i + 1]);
    }
    if (argc - i != 3) {
        std::fprintf(stderr,
                     "usage: wayland_probe [--runs N] [--idle SECONDS] REGION_FILE "
                     "SIMULATOR BARE_WAYLAND\n");
        return 2;
    }
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* d = XOpenDisplay(nullptr);
    Output o{};
    if (!d || !FindOutput(d, &o)) {
        std::fprintf(stderr, "wayland_probe: no compositor's output on the X display\n");
        return 2;
    }
    PointerAside(o);
    if (!WaitFor([&] { return ShowsBackground(&o); }, 10000)) {
        std::fprintf(stderr, "wayland_probe: the output never showed a plain background\n");
        return 2;
    }
    o.outline = OutlineBounds(argv[i]);
    std::vector<Program> programs = {{{argv[i + 1]}, true, {}, {}, {}},
                                     {{argv[i + 2], argv[i]}, true, {}, {}, {}}};
    std::vector<size_t> order(programs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::mt19937 shuffler(20270104);
    for (int run = 0; run < runs; ++run) {
        std::shuffle(order.begin(), order.end(), shuffler);
        for (size_t k : order)
            OneRun(o, programs[k], 0);
    }
    Program idleRun{programs[0].argv, false, {}, {}, {}};
    const long idleNs = idle > 0 ? OneRun(o, idleRun, idle) : 0;
    XCloseDisplay(d);

    const Program &sim = programs[0], &bare = programs[1];
    const std::string medians = " (medians of " + std::to_string(runs) + ")";
    PrintRow("start-up to the first frame, Wayland program vs bare wl_shm" + medians,
             Median(sim.startMs), Median(bare.startMs), "ms", 1.25);
    PrintRow("peak RSS, Wayland program vs bare wl_shm", Median(sim.peakKb) / 1024,
             Median(bare.peakKb) / 1024, "MB", 1.3);
    PrintRow("press to changed pixels on the output, Wayland program vs bare wl_shm",
             Median(sim.pressMs), Median(bare.pressMs), "ms", 1.0);
    if (idle > 0)
        PrintAbsoluteRow("CPU over " + std::to_string(idle) + " s idle, Wayland program",
                         idleNs < 0 ? -1 : idleNs / 1e9, "s", 0);
    bool complete = idleNs >= 0;
    for (const Program& p : programs) {
        if (p.outlivedSigterm)
            std::fprintf(stderr, "wayland_probe: %s outlived SIGTERM %d times in %d runs\n",
                         p.argv[0].c_str(), p.outlivedSigterm, runs);
        complete &= p.startMs.size() == static_cast<size_t>(runs) &&
                    p.pressMs.size() == static_cast<size_t>(runs) * kPressesPerRun;
    }
    return complete ? 0 : 1;
}
