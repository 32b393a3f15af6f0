// The help box is modal to the device window, with or without a window manager: while it is up
// the device takes no input (dropped, not kept for later) and keeps painting; the box shows the
// exclamation icon and takes the keyboard, Return, Escape and its OK button; when it closes, the
// device has the keyboard again.
#include <gtest/gtest.h>
#include <sys/wait.h>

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

// One way the box goes away, and the back end it is for.
struct Dismissal {
    const char* name;
    void (*act)(Desk& desk, const BackendCase& backend, unsigned long box);
    // The act is another program of the platform's own (BackendCase::windowHider).
    bool byPlatformProgram = false;
    bool needsWindowManager = false;
};
void PrintTo(const Dismissal& d, std::ostream* os) {
    *os << d.name;
}

// Another program hides the box (the unmap of an X client, or a program of the platform's
// own): closed as by OK, which destroys it (a hidden box would pass for a closed one at once).
void WaitForItsEnd(Desk& d, unsigned long box) {
    ASSERT_TRUE(WaitUntil([&] { return d.Size(box) == Point{0, 0}; })) << "the box stays";
}

void HideByPlatformProgram(Desk& d, const BackendCase& backend, unsigned long box,
                           const char* how) {
    TempDir dir;
    Child::Options o;
    o.argv = {backend.launcher, backend.windowHider, backend.AppName(), how};
    o.env = backend.Env();
    o.env.Set("DISPLAY", d.DisplayName()).Unset("WAYLAND_DISPLAY");
    o.stderrPath = dir.File("stderr");
    const int status = RunToEnd(o);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << DescribeStatus(status) << ": " << ReadFile(dir.File("stderr"));
    WaitForItsEnd(d, box);
}

const std::vector<Dismissal> kDismissals = {
    {"Enter", [](Desk& d, const BackendCase&, unsigned long) { ASSERT_TRUE(d.Key("Return")); }},
    {"Escape", [](Desk& d, const BackendCase&, unsigned long) { ASSERT_TRUE(d.Key("Escape")); }},
    {"OkButton",
     [](Desk& d, const BackendCase&, unsigned long box) { d.Click(OkButtonCentre(d, box)); }},
    // `xdotool windowunmap`.
    {"UnmappedByAnotherProgram",
     [](Desk& d, const BackendCase&, unsigned long box) {
         d.Unmap(box);
         WaitForItsEnd(d, box);
     }},
    {"HiddenByShowWindowOfAnotherProgram",
     [](Desk& d, const BackendCase& b, unsigned long box) {
         HideByPlatformProgram(d, b, box, "show");
     },
     true},
    {"HiddenBySetWindowPosOfAnotherProgram",
     [](Desk& d, const BackendCase& b, unsigned long box) {
         HideByPlatformProgram(d, b, box, "pos");
     },
     true},
};

// The pairs the table runs: a program of the platform's own only where there is one.
std::vector<std::tuple<BackendCase, Dismissal>> DismissalPairs() {
    std::vector<std::tuple<BackendCase, Dismissal>> pairs;
    for (const auto& pair : Pairs(kDismissals))
        if (!std::get<1>(pair).byPlatformProgram || std::get<0>(pair).windowHider)
            pairs.push_back(pair);
    return pairs;
}

class HelpBoxKeys : public SimulatorCaseTest<Dismissal> {
protected:
    void SetUp() override {
        if (std::string(TheCase().name) == "UnmappedByAnotherProgram" && Backend().boxUnmapUntold)
            GTEST_SKIP() << Backend().boxUnmapUntold;
        SimulatorCaseTest<Dismissal>::SetUp();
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

    TheCase().act(*desk, Backend(), box);
    ASSERT_TRUE(Closes(*desk, Backend().AppName()));
    EXPECT_TRUE(sim->Running());
    sim->Click(kUpMark);
    EXPECT_TRUE(ShowsLcd(*sim, PredictedLcd({kUpMark}), "up after the box"));
    EndWithEscape();  // the keyboard is the device's again
}

INSTANTIATE_TEST_SUITE_P(Backends, HelpBoxKeys, testing::ValuesIn(DismissalPairs()), BackendName());

}  // namespace
}  // namespace e2e
