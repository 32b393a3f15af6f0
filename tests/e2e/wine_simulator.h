// The Windows build's simulator (wristsim.exe) under Wine on a private desk, for the Wine
// cases of the end-to-end suite (wine_test.cpp): the same user at the same kind of desk as the
// other back ends' cases, with Wine's differences named here.
//
// A WineSimulator runs `wine wristsim.exe` of the Windows build (WINE_E2E_BUILD_DIR) on a
// Desk, with the Wine environment the caller set (scripts/test-win: a private WINEPREFIX,
// WINEDEBUG=-all, no installers offered, one wineserver kept for the run), and finds its
// window among the window manager's clients by its size. Predictions come from lcdshot.exe
// under the same Wine, whose LCD text is GDI's too. Pictures are read from the window itself
// (a root-window grab of a new Wine window can come back black).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/desk.h"
#include "tests/support/image.h"
#include "tests/support/process.h"

namespace wine_e2e {

using namespace xdesk;

// The template's 383 x 209 dialog units in the dialog font Wine gives "MS Sans Serif" 8 pt
// (6 x 12 where Windows at 96 dpi has 6 x 13): 575 x 314 instead of 575 x 340. The
// rectangle still holds the outline and the enlarged view; only the region shows.
constexpr Point kWindowSize{575, 314};
constexpr Rect kLcdArea{54, 82, 102, 64};
constexpr Rect kZoomedRect{0, 0, 408, 256};
constexpr Point kScreenArea{100, 100};
constexpr Point kUpMark{103, 173}, kLeftMark{77, 199}, kRightMark{130, 199}, kDownMark{103, 216};
constexpr Point kKnobCentre{103, 200};

class WineSimulator {
public:
    explicit WineSimulator(Desk& desk);
    ~WineSimulator();

    testing::AssertionResult WaitForWindow();
    unsigned long Window() const { return m_window; }
    Point Origin() { return m_desk.Origin(m_window); }
    Point ToScreen(Point inWindow) { return Origin() + inWindow; }
    void Click(Point inWindow);

    Image Picture();  // the window's own pixels, of its whole rectangle
    Image Lcd();      // of the LCD's place in the picture

    bool Running() { return m_process.Running(); }
    testing::AssertionResult WaitForExit();
    testing::AssertionResult EndedWithStatus(int status);
    std::string Output() const;

private:
    Desk& m_desk;
    TempDir m_dir;
    Child m_process;
    unsigned long m_window = 0;
};

// What lcdshot.exe gives for these presses at window coordinates: the LCD, or the window.
Image PredictedLcd(const std::vector<Point>& clicks);
Image PredictedWindow(const std::vector<Point>& clicks);
const PixelSet& Outline();  // the region resource's outline, in a plane of kWindowSize
PixelSet ZoomedShape();

testing::AssertionResult ShowsLcd(WineSimulator& sim, const Image& want, const std::string& what);
testing::AssertionResult ShowsWindow(WineSimulator& sim, const Image& want, const PixelSet& shape,
                                     const std::string& what);
// The window's shape on the X server is `want` (Wine shapes by the bounding shape).
testing::AssertionResult HasShape(Desk& desk, unsigned long window, const PixelSet& want);
// The name of the X cursor the pointer shows once it rests at the screen point ("fleur",
// "left_ptr": Wine shows the system cursors as the X cursor theme's).
std::string CursorAt(Desk& desk, Point screen);

// The window's icons as the window manager is given them (_NET_WM_ICON), 0xAARRGGBB.
std::vector<Image> WindowIcons(Desk& desk, unsigned long window);

// A fresh simulator on a desk shared by the tests, showing its start screen.
class WineTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void EndWithEscape();

    Desk* desk = nullptr;
    std::unique_ptr<WineSimulator> sim;
};

}  // namespace wine_e2e
