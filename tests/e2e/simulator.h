// The simulator under test, what it should show, and the fixture the tests share.
//
// A Simulator runs build/wristsim on a Desk (DISPLAY set to it, no Wayland, the environment
// otherwise inherited, no arguments), its output in files, and finds its window through the
// window manager (_NET_WM_PID). Predictions come from build/lcdshot, which runs the same
// window code without a screen: the LCD (102 x 64) or the whole window after a sequence of
// presses at window coordinates. The outline is read from the committed region resource.
//
// The Shows... checks poll the screen until it shows the expected picture, since painting
// follows input at the program's pace; they give up only at the patience deadline.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/desk.h"
#include "tests/support/image.h"
#include "tests/support/process.h"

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

class Simulator {
public:
    explicit Simulator(Desk& desk);
    ~Simulator();

    bool Started() const { return m_process.Started(); }
    // Waits until the window is mapped; false when it never is (or the program ends first).
    testing::AssertionResult WaitForWindow();
    unsigned long Window() const { return m_window; }
    Point Origin() { return m_desk.Origin(m_window); }
    Point ToScreen(Point inWindow) { return Origin() + inWindow; }
    void Click(Point inWindow) { m_desk.Click(ToScreen(inWindow)); }

    Image Picture();  // what the screen shows of the window's rectangle
    Image Lcd();      // what the screen shows of the LCD's place in the picture

    bool Running() { return m_process.Running(); }
    testing::AssertionResult WaitForExit();
    // Ended by itself, by neither a signal nor a sanitizer's report, and printed nothing.
    testing::AssertionResult EndedCleanly();
    std::string Stdout() const { return ReadFile(m_dir.File("stdout")); }
    std::string Stderr() const { return ReadFile(m_dir.File("stderr")); }

private:
    Desk& m_desk;
    TempDir m_dir;
    Child m_process;
    unsigned long m_window = 0;
};

// What lcdshot gives for these presses: the LCD, or the whole window (black outside its shape).
Image PredictedLcd(const std::vector<Point>& clicks);
Image PredictedWindow(const std::vector<Point>& clicks);
// The device outline of the region resource, in window coordinates.
const PixelSet& Outline();
PixelSet ZoomedShape();

// Polling checks of what the screen shows.
testing::AssertionResult ShowsLcd(Simulator& sim, const Image& want, const std::string& what);
testing::AssertionResult ShowsWindow(Simulator& sim, const Image& want, const PixelSet& shape,
                                     const std::string& what);
// Both the bounding and the input shape of the window equal `want`.
testing::AssertionResult HasShape(Desk& desk, unsigned long window, const PixelSet& want);
testing::AssertionResult HasFocus(Desk& desk, unsigned long window);

// The Desk shared by the tests of one test program: started at first use, ended at exit.
Desk* SharedDesk(std::string* error);

// A simulator freshly started on the shared desk, showing its start screen.
class SimulatorTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Ends the simulator as the user would (Escape) and checks that it went cleanly: the way
    // to see that the run before left no fault that only shows at exit.
    void EndWithEscape();

    Desk* desk = nullptr;
    std::unique_ptr<Simulator> sim;
};

}  // namespace e2e
