// The X desktops people run, each on a desk of its own: openbox with picom drawing shadows,
// xfwm4 compositing, mutter (GNOME's, with a D-Bus session of its own), icewm, and openbox
// under an owner of the compositing selection that composites nothing. Under each,
// each X program shows the device alone, exactly as lcdshot draws it, with what lies beneath
// just outside it (no shadow or frame around the rectangle); a press beside it reaches the
// window beneath; the enlarged view comes and goes; a drag follows the pointer to the pixel;
// F1's box comes and goes; a minimised window comes back through _NET_ACTIVE_WINDOW; a
// compositor started or stopped meanwhile (where the desk's can be) changes nothing of the
// device; Escape at start ends it, the kit's stopwatch too. Window managers that log the
// program as buggy fail the case.
#include "tests/e2e/xdesktops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "tests/e2e/compositor.h"

namespace e2e {
namespace {

constexpr uint32_t kBeneath = 0x204060;
constexpr int kRing = 32;  // beyond the window: where a shadow would be
constexpr Point kBody{30, 120};

class XDesktopTest : public testing::TestWithParam<std::tuple<Session, BackendCase>> {
protected:
    const Session& TheSession() const { return std::get<0>(GetParam()); }
    const BackendCase& Program() const { return std::get<1>(GetParam()); }

    void SetUp() override {
        ASSERT_EQ(StartSession(desk, TheSession()), "") << TheSession().name;
        const Point size{1024, 768};
        beneath = desk.AddWindowBeneath({0, 0, size.x, size.y}, kBeneath);
        ASSERT_NE(beneath, 0u) << "the window beneath did not show";
        sim = std::make_unique<Simulator>(desk, Program());
        ASSERT_TRUE(sim->WaitForWindow());
    }
    void TearDown() override {
        sim.reset();
        desk.Button(false);
        // A window manager that calls the program buggy has told its user so.
        EXPECT_EQ(desk.WindowManagerLog().find("Buggy client"), std::string::npos)
            << desk.WindowManagerLog();
    }
    // Only the device, exactly, and what is beneath it in the ring around its window.
    testing::AssertionResult ShowsAlone(const std::vector<Point>& clicks, const PixelSet& shape,
                                        const std::string& what) {
        const Image want = Ringed(PredictedWindow(Program(), clicks));
        return e2e::ShowsAlone([&](const Rect& r) { return desk.Grab(r); },
                               [&] {
                                   return sim->Origin() - Point{kRing, kRing};
                               },
                               want, Ringed(shape), [](uint32_t p) { return p == kBeneath; }, what);
    }
    static Image Ringed(const Image& image);
    static PixelSet Ringed(const PixelSet& shape);

    Desk desk;
    unsigned long beneath = 0;
    std::unique_ptr<Simulator> sim;
};

Image XDesktopTest::Ringed(const Image& image) {
    Image out(image.width + 2 * kRing, image.height + 2 * kRing);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            out.At(x + kRing, y + kRing) = image.At(x, y);
    return out;
}

PixelSet XDesktopTest::Ringed(const PixelSet& shape) {
    PixelSet out(shape.Width() + 2 * kRing, shape.Height() + 2 * kRing);
    for (int y = 0; y < shape.Height(); ++y)
        for (int x = 0; x < shape.Width(); ++x)
            if (shape.Contains(x, y)) out.Add({x + kRing, y + kRing, 1, 1});
    return out;
}

TEST_P(XDesktopTest, OnlyTheDeviceShowsAndActsAsOnAnyDesk) {
    EXPECT_TRUE(ShowsAlone({}, Outline(), "first frame"));
    // Beside the device, inside its window's rectangle: the press is the window beneath's.
    desk.PressesOn(beneath);
    const Point corner{4, 4};
    ASSERT_FALSE(Outline().Contains(corner.x, corner.y));
    sim->Click(corner);
    EXPECT_TRUE(WaitUntil([&] { return desk.PressesOn(beneath) > 0; }))
        << "the press beside the device did not reach the window beneath";

    sim->Click(kScreenArea);
    EXPECT_TRUE(ShowsAlone({kScreenArea}, ZoomedShape(), "enlarged"));
    sim->Click(kUpMark);  // ends the enlarged view only
    EXPECT_TRUE(ShowsAlone({kScreenArea, kUpMark}, Outline(), "back from enlarged"));

    // Held a moment first, as a hand does: the move must not lose the first step.
    const Point start = sim->Origin(), from = start + kBody, by{57, 41};
    desk.MoveTo(from);
    desk.Button(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    for (int i = 1; i <= 5; ++i)
        desk.MoveTo(from + Point{by.x * i / 5, by.y * i / 5});
    WaitUntil([&] { return sim->Origin() == start + by; }, std::chrono::seconds(3));
    desk.Button(false);
    EXPECT_EQ(sim->Origin(), start + by) << "the drag did not follow the pointer exactly";
    EXPECT_TRUE(ShowsAlone({kScreenArea, kUpMark}, Outline(), "moved"));

    // The box is captioned with the application's name: the stopwatch names itself.
    const std::string caption =
        Program().name == std::string("Stopwatch") ? "Stopwatch" : Program().AppName();
    ASSERT_TRUE(HasFocus(desk, sim->Window()));
    ASSERT_TRUE(desk.Key("F1"));
    EXPECT_NE(desk.WaitForClientTitled(caption), 0u) << "no help box";
    ASSERT_TRUE(desk.Key("Return"));
    EXPECT_TRUE(WaitUntil([&] { return desk.ClientTitled(caption) == 0; })) << "the box stays";

    // Minimised, nothing of it shows (mutter keeps the window mapped, and hides it itself).
    const Point at = sim->Origin();
    desk.Minimise(sim->Window());
    EXPECT_TRUE(WaitUntil([&] {
        const Image place = desk.Grab({at.x, at.y, kWindowWidth, kWindowHeight});
        return std::all_of(place.pixels.begin(), place.pixels.end(),
                           [](uint32_t p) { return p == kBeneath; });
    })) << "not minimised";
    desk.Restore(sim->Window());
    EXPECT_TRUE(ShowsAlone({kScreenArea, kUpMark}, Outline(), "restored"));

    if (TheSession().compositor) {
        ToggleCompositor(desk, TheSession());
        EXPECT_TRUE(ShowsAlone({kScreenArea, kUpMark}, Outline(), "compositor toggled"));
        ToggleCompositor(desk, TheSession());
        EXPECT_TRUE(ShowsAlone({kScreenArea, kUpMark}, Outline(), "compositor toggled back"));
    }

    EXPECT_TRUE(HasFocus(desk, sim->Window()));
    ASSERT_TRUE(desk.Key("Escape"));
    ASSERT_TRUE(sim->WaitForExit());
    EXPECT_TRUE(sim->EndedCleanly());
}

// The window has the keyboard from its first frame: the window manager gave it the focus.
using XDesktopStartTest = XDesktopTest;

TEST_P(XDesktopStartTest, EscapeAtStartEndsIt) {
    ASSERT_TRUE(ShowsAlone({}, Outline(), "first frame"));
    EXPECT_TRUE(HasFocus(desk, sim->Window()));
    ASSERT_TRUE(desk.Key("Escape"));
    ASSERT_TRUE(sim->WaitForExit());
    EXPECT_TRUE(sim->EndedCleanly());
}

std::string CaseName(const testing::TestParamInfo<std::tuple<Session, BackendCase>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Desktops, XDesktopTest,
                         testing::Combine(testing::ValuesIn(Sessions()),
                                          testing::ValuesIn(XPrograms())),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Desktops, XDesktopStartTest,
                         testing::Combine(testing::ValuesIn(Sessions()),
                                          testing::ValuesIn(XProgramsAndStopwatch())),
                         CaseName);

}  // namespace
}  // namespace e2e
