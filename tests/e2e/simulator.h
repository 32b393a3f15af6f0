// The simulator under test, what it should show, and the fixtures the tests share.
//
// Every test runs against each back end that shows a window (a BackendCase: the program
// built for it, and whether the desk has a window manager), so that each behaviour is proven
// once for all of them. A Simulator runs the back end's program on a Desk (DISPLAY set to
// it, no Wayland, the environment otherwise inherited, no arguments), its output in files,
// and finds its window through _NET_WM_PID. Predictions come from build/lcdshot, which runs
// the same window code without a screen: the LCD (102 x 64) or the whole window after a
// sequence of presses at window coordinates. The outline is read from the committed region
// resource.
//
// The Shows... checks poll the screen until it shows the expected picture, since painting
// follows input at the program's pace; they give up only at the patience deadline.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/desk.h"
#include "tests/support/image.h"
#include "tests/support/process.h"
#include "tests/support/shared_desk.h"

namespace e2e {

// The end-to-end tests speak the desk's language throughout.
using namespace xdesk;

constexpr int kWindowWidth = 575;
constexpr int kWindowHeight = 340;
constexpr Rect kLcdArea{54, 82, 102, 64};
constexpr Rect kZoomedRect{0, 0, 408, 256};
// Places on the device, in window coordinates.
constexpr Point kScreenArea{100, 100};
constexpr Point kUpMark{103, 173}, kLeftMark{77, 199}, kRightMark{130, 199}, kDownMark{103, 216};
constexpr Point kUpperSideButton{195, 80}, kLowerSideButton{195, 140};

// One back end under test: a build of the program for it, on a desk with or without a
// window manager, and what that platform does its own way.
struct BackendCase {
    const char* name;
    const char* program;
    bool windowManager;
    // The exit status of its own, with one line on stderr, when the display goes away while
    // it runs; 0 where the back end has none.
    int lostDisplayStatus;
    // SIGTERM and SIGINT end it at any moment: while it waits for a display that never
    // answers, while a message box is up.
    bool endsOnSignalsAtAnyMoment;
    // The program that runs both it and its lcdshot (wine for the Windows build), or none.
    const char* launcher = nullptr;
    // The private Wine prefix it runs in (quiet, offering no installer), or nullptr.
    const char* winePrefix = nullptr;
    // The lcdshot of the same build, whose LCD text is that platform's too.
    const char* lcdshot = E2E_LCDSHOT;
    // The file it records its session to (WRISTSIM_RECORD), or nullptr.
    const char* recordTo = nullptr;
    // The window's rectangle: the dialog template in the platform's dialog font.
    Point windowSize{kWindowWidth, kWindowHeight};
    // The input shape is set as well as the bounding one; where only the bounding shape is,
    // the server takes input inside it alone all the same.
    bool setsInputShape = true;
    // What cannot hold here, and why (nullptr where it holds): the cases concerned are
    // skipped with the reason.
    // The work area the window is centred on is not the desk's own.
    const char* foreignWorkArea = nullptr;
    // The box is the platform's own: its icon is not the layer's.
    const char* ownMessageBox = nullptr;
    // A click on the body too quick for the move it starts leaves the window manager moving.
    const char* quickClickMoves = nullptr;
    // SIGINT does not end it.
    const char* ignoresInterrupt = nullptr;
    // A window destroyed by another program does not end it.
    const char* outlivesItsWindow = nullptr;
    // The longest click sequence lcdshot takes on its command line; 0: no limit.
    size_t maxPredictedClicks = 0;
    // GDK_SCALE in its environment (nullptr: none, whatever the tests' own environment has).
    const char* gdkScale = nullptr;
    // It does not take its scale from the X desktop's conventions.
    const char* ownScale = nullptr;
    // Another X client's unmap of its help box is not told to the program.
    const char* boxUnmapUntold = nullptr;
    // A program of the platform's own, run through the launcher, that hides the window titled
    // its first argument as another program there would: by ShowWindow ("show") or
    // SetWindowPos ("pos", its second argument); nullptr where there is none.
    const char* windowHider = nullptr;

    // The application's name, which captions its message box: the program's file name
    // without extension.
    std::string AppName() const;
    // How to start the program (through the launcher), and with what in the environment
    // beyond DISPLAY.
    std::vector<std::string> Command() const;
    Environment Env() const;
};
void PrintTo(const BackendCase& b, std::ostream* os);

// Every back end that shows a window, in the configurations the suite runs them in.
const std::vector<BackendCase>& Backends();
// The Windows build under Wine with its LogPixels at 192, which it scales by 2 (none without
// the Windows build).
std::vector<BackendCase> WineAtLogPixels192();
// The same back end running the kit's stopwatch, whose programs lie beside the converter's.
BackendCase StopwatchOf(const BackendCase& converter);
// One configuration per program, for tests about the program rather than the desk.
std::vector<BackendCase> Programs();
// Every program that can run on an X desktop with no window manager, on such a desk: those
// of Backends() without one, and the others that can.
std::vector<BackendCase> BackendsWithoutWindowManager();

// A case that is one thing the user does to a window (the device, its box): a key, a click,
// a request to the window manager.
struct WindowAct {
    const char* name;
    void (*act)(Desk& desk, unsigned long window);
    bool needsWindowManager = false;
};
// Names the case in test listings (and the ctest names made from them).
void PrintTo(const WindowAct& c, std::ostream* os);

// The pairs of back end and case that apply: a case with needsWindowManager only on a desk
// with one. Test names are "<back end>_<case>".
template <class Case>
std::vector<std::tuple<BackendCase, Case>> Pairs(const std::vector<Case>& cases) {
    std::vector<std::tuple<BackendCase, Case>> pairs;
    for (const BackendCase& b : Backends())
        for (const Case& c : cases)
            if (b.windowManager || !c.needsWindowManager) pairs.emplace_back(b, c);
    return pairs;
}
struct BackendName {
    std::string operator()(const testing::TestParamInfo<BackendCase>& info) const {
        return info.param.name;
    }
    template <class Case>
    std::string operator()(
        const testing::TestParamInfo<std::tuple<BackendCase, Case>>& info) const {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    }
};

class Simulator {
public:
    Simulator(Desk& desk, const BackendCase& backend);
    ~Simulator();
    Desk& TheDesk() { return m_desk; }
    const BackendCase& Backend() const { return m_backend; }

    bool Started() const { return m_process.Started(); }
    // Waits until the window is mapped; false when it never is (or the program ends first).
    // A start that Wine itself failed (status 1 before any window, nothing written, which the
    // program never does) is made once more, and the test's output says so.
    testing::AssertionResult WaitForWindow();
    unsigned long Window() const { return m_window; }
    Point Origin() { return m_desk.Origin(m_window); }
    Point ToScreen(Point inWindow) { return Origin() + inWindow; }
    void Click(Point inWindow) { m_desk.Click(ToScreen(inWindow)); }

    // What the screen shows of the window's rectangle, in a plane of the largest window's
    // size (kWindowWidth x kWindowHeight), black beyond the window.
    Image Picture();
    Image Lcd();  // what the screen shows of the LCD's place in the picture

    bool Running() { return m_process.Running(); }
    bool Signal(int signal) { return m_process.Signal(signal); }
    int Status() const { return m_process.Status(); }
    testing::AssertionResult WaitForExit();
    // Ended by itself, by neither a signal nor a sanitizer's report, and printed nothing.
    testing::AssertionResult EndedCleanly();
    std::string Stdout() const { return ReadFile(m_dir.File("stdout")); }
    std::string Stderr() const { return ReadFile(m_dir.File("stderr")); }

private:
    void Start();
    void AwaitWindow();

    Desk& m_desk;
    BackendCase m_backend;
    TempDir m_dir;
    Child m_process;
    unsigned long m_window = 0;
};

// What the back end's lcdshot gives for these presses: the LCD, or the whole window (black
// outside its shape). A run that Wine failed to start, as above, is made once more.
Image PredictedLcd(const BackendCase& backend, const std::vector<Point>& clicks);
// At a scale: each pixel a scale x scale block (lcdshot --scale).
Image PredictedWindow(const BackendCase& backend, const std::vector<Point>& clicks, int scale = 1);
// The device outline of the region resource, in window coordinates, in a plane of
// kWindowWidth x kWindowHeight (as are the shapes below).
const PixelSet& Outline();
PixelSet ZoomedShape();

// A display number from `first` on that no server has: no socket, no lock file, no abstract
// socket. Tests that serve such a number themselves start elsewhere than those that need it
// unserved, so that the two never meet on one number.
std::string UnservedDisplay(int first = 1000);

// Polling checks of what the screen shows.
testing::AssertionResult ShowsLcd(Simulator& sim, const Image& want, const std::string& what);
testing::AssertionResult ShowsWindow(Simulator& sim, const Image& want, const PixelSet& shape,
                                     const std::string& what);
// Each point of the set as a scale x scale block.
PixelSet Scaled(const PixelSet& set, int scale);
// ShowsWindow for a window drawn at a scale: `want` and `shape` of its size on the screen.
testing::AssertionResult ShowsScaledWindow(Simulator& sim, const Image& want, const PixelSet& shape,
                                           const std::string& what);
// The window's shape equals `want`: the bounding shape, and the input shape where the back
// end sets one.
testing::AssertionResult HasShape(Simulator& sim, const PixelSet& want);
testing::AssertionResult HasFocus(Desk& desk, unsigned long window);

// A simulator freshly started on the back end's shared desk, showing its start screen.
class SimulatorFixture : public testing::Test {
protected:
    virtual const BackendCase& Backend() const = 0;
    void SetUp() override;
    void TearDown() override;
    // Ends the simulator as the user would (Escape) and checks that it went cleanly: the way
    // to see that the run before left no fault that only shows at exit.
    void EndWithEscape();
    // The predictions of this back end's lcdshot.
    Image PredictedLcd(const std::vector<Point>& clicks) const {
        return e2e::PredictedLcd(Backend(), clicks);
    }
    Image PredictedWindow(const std::vector<Point>& clicks) const {
        return e2e::PredictedWindow(Backend(), clicks);
    }

    Desk* desk = nullptr;
    std::unique_ptr<Simulator> sim;
};

// A test run once per back end.
class SimulatorTest : public SimulatorFixture, public testing::WithParamInterface<BackendCase> {
protected:
    const BackendCase& Backend() const override { return GetParam(); }
};

// A test run once per pair of back end and case (see Pairs).
template <class Case>
class SimulatorCaseTest : public SimulatorFixture,
                          public testing::WithParamInterface<std::tuple<BackendCase, Case>> {
protected:
    const BackendCase& Backend() const override { return std::get<0>(this->GetParam()); }
    const Case& TheCase() const { return std::get<1>(this->GetParam()); }
};

}  // namespace e2e
