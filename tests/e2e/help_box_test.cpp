// The help box is modal to the device window, with or without a window manager: while it is up
// the device takes no input (dropped, not kept for later) and keeps painting; the box shows the
// exclamation icon and takes the keyboard, Return, Escape and its OK button; when it closes, the
// device has the keyboard again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "tests/e2e/simulator.h"

namespace e2e {
namespace {

// The layer's box: the warning icon's place and colour, and the OK button's size and margin.
constexpr Rect kIcon{12, 12, 32, 32};
constexpr uint32_t kWarningYellow = 0xFFCC00;
constexpr Point kOkSize{75, 23};
constexpr int kMargin = 12;

// Asks for help, which fails, and waits for the box saying so; 0 when none shows.
// The box is captioned with the application's name.
unsigned long OpenHelpBox(Desk& desk, Simulator& sim, const std::string& caption) {
    EXPECT_TRUE(HasFocus(desk, sim.Window()));
    EXPECT_TRUE(desk.Key("F1"));
    const unsigned long box = desk.WaitForClientTitled(caption);
    EXPECT_NE(box, 0u) << "no window titled " << caption;
    EXPECT_NE(box, sim.Window());
    return box;
}

bool HasColour(const Image& image, uint32_t colour) {
    return std::find(image.pixels.begin(), image.pixels.end(), colour) != image.pixels.end();
}

// Where the box has settled: a window manager, or the platform's own box, may still be
// placing it when it first shows, and a press at its first place would miss the button.
Point OkButtonCentre(Desk& desk, unsigned long box) {
    Point origin{-1, -1}, size;
    WaitUntil([&] {
        const Point o = desk.Origin(box), s = desk.Size(box);
        const bool settled = o == origin && s == size;
        origin = o;
        size = s;
        if (!settled) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return settled;
    });
    return origin + Point{size.x / 2, size.y - kMargin - kOkSize.y / 2};
}

testing::AssertionResult Closes(Desk& desk, const std::string& caption) {
    if (WaitUntil([&] { return desk.ClientTitled(caption) == 0; }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the box stays";
}

// Moves the window to `to`; a window manager puts its frame there, the window a little
// inside it.
void MoveAndWait(Desk& desk, unsigned long window, Point to) {
    desk.MoveWindow(window, to);
    Point at;
    EXPECT_TRUE(WaitUntil([&] {
        at = desk.Origin(window);
        return at.x >= to.x && at.y >= to.y && at.x - to.x < 50 && at.y - to.y < 50;
    })) << "the window never got to "
        << to << ": it is at " << at;
}

using HelpBoxModal = SimulatorTest;

TEST_P(HelpBoxModal, TheDeviceTakesNoInputWhileItIsUpAndKeepsPainting) {
    const unsigned long box = OpenHelpBox(*desk, *sim, Backend().AppName());
    ASSERT_NE(box, 0u);
    // Over the device's screen and back off it: what it covered must be painted again.
    MoveAndWait(*desk, box, sim->Origin() + Point{40, 60});
    MoveAndWait(*desk, box, {700, 500});
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow({}), Outline(), "the device under the box"));

    // Presses (apart, so no double click) and a key at the device itself.
    sim->Click(kUpMark);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    sim->Click(kUpMark);
    desk->SetFocus(sim->Window());
    ASSERT_TRUE(desk->Key("Return"));
    desk->Click(OkButtonCentre(*desk, box));
    ASSERT_TRUE(Closes(*desk, Backend().AppName()));

    // Handled in order: once the press after the box shows, anything kept would have shown.
    sim->Click(kLeftMark);
    EXPECT_TRUE(ShowsLcd(*sim, PredictedLcd({kLeftMark}), "left after the box"));
    EXPECT_TRUE(sim->Running()) << "the key at the device ended it";
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Backends, HelpBoxModal, testing::ValuesIn(Backends()), BackendName());

const std::vector<WindowAct> kDismissals = {
    {"Enter", [](Desk& d, unsigned long) { ASSERT_TRUE(d.Key("Return")); }},
    {"Escape", [](Desk& d, unsigned long) { ASSERT_TRUE(d.Key("Escape")); }},
    {"OkButton", [](Desk& d, unsigned long box) { d.Click(OkButtonCentre(d, box)); }},
    // Another program's unmap (`xdotool windowunmap`): closed as by OK, which destroys it (an
    // unmapped box would pass for a closed one at once).
    {"UnmappedByAnotherProgram",
     [](Desk& d, unsigned long box) {
         d.Unmap(box);
         ASSERT_TRUE(WaitUntil([&] { return d.Size(box) == Point{0, 0}; })) << "the box stays";
     }},
};

class HelpBoxKeys : public SimulatorCaseTest<WindowAct> {
protected:
    void SetUp() override {
        if (std::string(TheCase().name) == "UnmappedByAnotherProgram" && Backend().boxUnmapUntold)
            GTEST_SKIP() << Backend().boxUnmapUntold;
        SimulatorCaseTest<WindowAct>::SetUp();
    }
};

TEST_P(HelpBoxKeys, TheBoxWarnsTakesTheKeyboardAndGivesItBack) {
    const unsigned long box = OpenHelpBox(*desk, *sim, Backend().AppName());
    ASSERT_NE(box, 0u);
    if (!Backend().ownMessageBox) {
        EXPECT_TRUE(WaitUntil([&] {
            return HasColour(desk->GrabWindow(box, kIcon), kWarningYellow);
        })) << "no exclamation icon";
    }
    ASSERT_TRUE(HasFocus(*desk, box));

    TheCase().act(*desk, box);
    ASSERT_TRUE(Closes(*desk, Backend().AppName()));
    EXPECT_TRUE(sim->Running());
    sim->Click(kUpMark);
    EXPECT_TRUE(ShowsLcd(*sim, PredictedLcd({kUpMark}), "up after the box"));
    EndWithEscape();  // the keyboard is the device's again
}

INSTANTIATE_TEST_SUITE_P(Backends, HelpBoxKeys, testing::ValuesIn(Pairs(kDismissals)),
                         BackendName());

}  // namespace
}  // namespace e2e
