// window_probe: times the real simulator on a running X display, from the outside.
//
//   window_probe PROGRAM [RUNS]
//
// For each run: starts PROGRAM, waits for its window and for the first frame (the LCD's
// background colour at the LCD's place), then measures the CPU the process uses while idle for
// two seconds, and the time from a press on the joystick's up mark until the screen changes.
// Prints the median of each. Needs DISPLAY, XTest and a window manager on the display.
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
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

unsigned long PixelAt(Display* d, int x, int y) {
    XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0;
    unsigned long p = XGetPixel(img, 0, 0) & 0xFFFFFF;
    XDestroyImage(img);
    return p;
}

// The top-left corner of the program's window, once it is mapped.
bool FindWindow(Display* d, int* x, int* y) {
    Window root = DefaultRootWindow(d), parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &n)) return false;
    bool found = false;
    for (unsigned i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
            a.width == 575 && a.height == 340) {
            *x = a.x;
            *y = a.y;
            found = true;
        }
    }
    if (children) XFree(children);
    return found;
}

double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int i = 0; i < 13 && in >> field;)
        ++i;
    long utime = 0, stime = 0;
    in >> utime >> stime;
    return double(utime + stime) / sysconf(_SC_CLK_TCK);
}

template <typename Pred>
bool WaitFor(Pred pred, double limitMs) {
    auto start = Clock::now();
    while (!pred()) {
        if (Ms(Clock::now() - start) > limitMs) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

struct Figures {
    double startMs = -1, idleCpu = -1, pressMs = -1;
};

Figures OneRun(Display* d, const char* program) {
    Figures f;
    pid_t pid;
    char* argv[] = {const_cast<char*>(program), nullptr};
    auto t0 = Clock::now();
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return f;
    int wx = 0, wy = 0;
    // The LCD's background, RGB(156, 207, 99), at the LCD's place in the window.
    bool shown = WaitFor(
        [&] { return FindWindow(d, &wx, &wy) && PixelAt(d, wx + 94, wy + 127) == 0x9CCF63; },
        10000);
    if (shown) {
        f.startMs = Ms(Clock::now() - t0);
        double before = CpuSeconds(pid);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        f.idleCpu = CpuSeconds(pid) - before;
        // The mercury's row 55 at x = 74 turns black when up adds 5 F (end 70 -> 73).
        unsigned long was = PixelAt(d, wx + 54 + 72, wy + 82 + 55);
        XTestFakeMotionEvent(d, -1, wx + 103, wy + 173, 0);
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        auto t1 = Clock::now();
        XTestFakeButtonEvent(d, 1, True, 0);
        XTestFakeButtonEvent(d, 1, False, 0);
        XSync(d, False);
        if (WaitFor([&] { return PixelAt(d, wx + 54 + 72, wy + 82 + 55) != was; }, 5000))
            f.pressMs = Ms(Clock::now() - t1);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return f;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_probe PROGRAM [RUNS]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "window_probe: cannot open the display\n");
        return 2;
    }
    int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    std::vector<double> start, idle, press;
    for (int i = 0; i < runs; ++i) {
        Figures f = OneRun(d, argv[1]);
        if (f.startMs >= 0) start.push_back(f.startMs);
        if (f.idleCpu >= 0) idle.push_back(f.idleCpu);
        if (f.pressMs >= 0) press.push_back(f.pressMs);
    }
    std::printf("start-up to the first frame: %.1f ms (median of %zu)\n", Median(start),
                start.size());
    std::printf("CPU used in 2 s of idling:   %.3f s\n", Median(idle));
    std::printf("press to changed screen:     %.2f ms (median of %zu)\n", Median(press),
                press.size());
    XCloseDisplay(d);
    return start.size() == static_cast<size_t>(runs) ? 0 : 1;
}
