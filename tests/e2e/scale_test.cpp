// The window on a 2x screen (3840 x 2160): twice the size, each of the device's pixels a
// 2 x 2 block, and everything the user does at the screen's pixels landing where it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "tests/e2e/simulator.h"

namespace e2e {
namespace {

constexpr int kScale = 2;
const Screen k2xScreen{{3840, 2160}, {}};

struct ScaleCase {
    const char* name;
    const char* resources;  // the server's (xrdb), or nullptr
    const char* gdkScale;   // the program's GDK_SCALE, or nullptr
    bool needsWindowManager = false;
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<ScaleCase> kScales = {
    {"XftDpi192", "Xft.dpi:\t192\n", nullptr},
    // GDK_SCALE first, over a server that says 1x.
    {"GdkScale2", "Xft.dpi:\t96\n", "2"},
};

PixelSet Scaled(const PixelSet& set) {
    return e2e::Scaled(set, kScale);
}

Point AtScale(Point p) {
    return {p.x * kScale, p.y * kScale};
}

class ScaleTest : public testing::TestWithParam<std::tuple<BackendCase, ScaleCase>> {
protected:
    void SetUp() override {
        const auto& [backend, c] = GetParam();
        if (backend.ownScale) GTEST_SKIP() << backend.ownScale;
        desk.SetScreen(k2xScreen);
        ASSERT_EQ(backend.windowManager ? desk.Start() : desk.StartBare(), "");
        if (c.resources) desk.SetResources(c.resources);
        program = backend;
        program.gdkScale = c.gdkScale;
        sim = std::make_unique<Simulator>(desk, program);
        ASSERT_TRUE(sim->WaitForWindow());
    }
    // What the screen shows of the window, against lcdshot's picture at the scale.
    testing::AssertionResult Shows(const std::vector<Point>& clicks, const PixelSet& shape,
                                   const std::string& what) {
        return ShowsScaledWindow(*sim, PredictedWindow(program, clicks, kScale), shape, what);
    }

    Desk desk;
    BackendCase program{};
    std::unique_ptr<Simulator> sim;
};

TEST_P(ScaleTest, TwiceTheSizeCentredAndPixelExact) {
    const Point size = program.windowSize;
    EXPECT_EQ(desk.Size(sim->Window()), AtScale(size));
    const Point centred{(3840 - size.x * kScale) / 2, (2160 - size.y * kScale) / 2};
    EXPECT_EQ(sim->Origin(), centred);
    const PixelSet outline = Scaled(Outline());
    EXPECT_TRUE(HasShape(*sim, outline));
    EXPECT_TRUE(Shows({}, outline, "start screen"));
    // The last screen pixel of the up mark's block, then two presses 3 pixels apart: one
    // device pixel, so a double click that adds 5 once.
    desk.Click(sim->ToScreen(AtScale(kUpMark) + Point{1, 1}));
    EXPECT_TRUE(Shows({kUpMark}, outline, "up"));
    desk.ClickAll({sim->ToScreen(AtScale(kUpMark)), sim->ToScreen(AtScale(kUpMark) + Point{3, 3})});
    EXPECT_TRUE(Shows({kUpMark, kUpMark}, outline, "up, then a double click"));

    sim->Click(AtScale(kScreenArea));
    const PixelSet zoomed = Scaled(ZoomedShape());
    EXPECT_TRUE(HasShape(*sim, zoomed));
    EXPECT_TRUE(Shows({kUpMark, kUpMark, kScreenArea}, zoomed, "enlarged"));
    // Anywhere on the enlarged view (away from the last press, which would make a double
    // click) brings the device back.
    sim->Click(AtScale(kUpMark));
    EXPECT_TRUE(HasShape(*sim, outline));

    ASSERT_TRUE(HasFocus(desk, sim->Window()));
    ASSERT_TRUE(desk.Key("Escape"));
    ASSERT_TRUE(sim->WaitForExit());
    EXPECT_TRUE(sim->EndedCleanly());
}

// The body, held and moved, drags the window with the pointer exactly, at the screen's
// pixels; the hit map goes with it.
TEST_P(ScaleTest, TheBodyDragsByTheScreensPixels) {
    const Point start = sim->Origin(), by{-101, 53};
    ASSERT_TRUE(HasShape(*sim, Scaled(Outline())));
    const Point from = sim->ToScreen(AtScale({30, 120}) + Point{1, 1}), to = from + by;
    desk.MoveTo(from);
    desk.Button(true);
    desk.MoveTo(from + Point{7, 3});
    // As in the drag cases: the window manager follows only once it has the request.
    WaitUntil([&] {
        desk.MoveTo(to + Point{1, 1});
        desk.MoveTo(to);
        return WaitUntil([&] { return sim->Origin() == start + by; },
                         std::chrono::milliseconds(200));
    });
    desk.Button(false);
    EXPECT_EQ(sim->Origin(), start + by);
    // The move is over once its owner has seen the release: a window manager that lags
    // behind would take a click at once for part of it, as a user's hand is never that quick.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    sim->Click(AtScale(kUpMark));
    EXPECT_TRUE(Shows({kUpMark}, Scaled(Outline()), "up after the move"));
}

// The layer's help box is drawn at the scale too, centred by its size on the screen, and its
// OK button takes the press where it shows.
TEST_P(ScaleTest, TheHelpBoxAtTheScale) {
    const std::string caption = program.AppName();
    ASSERT_TRUE(HasFocus(desk, sim->Window()));
    ASSERT_TRUE(desk.Key("F1"));
    const unsigned long box = desk.WaitForClientTitled(caption);
    ASSERT_NE(box, 0u) << "no help box";
    // The size it settles at: the platform's box may still be laying itself out when its
    // title first shows.
    Point size{-1, -1};
    WaitUntil([&] {
        const Point now = desk.Size(box);
        const bool settled = now == size;
        size = now;
        if (!settled) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return settled;
    });
    EXPECT_TRUE(size.x % kScale == 0 && size.y % kScale == 0) << size;
    if (!program.windowManager) {
        const Point centred{(3840 - size.x) / 2, (2160 - size.y) / 2};
        EXPECT_EQ(desk.Origin(box), centred);
    }
    // The warning icon's 32 x 32 at (12, 12), of which the lower right quarter lies past
    // (44, 44) only at the scale; and the OK button's centre 23 above the bottom (the
    // platform's box, drawn for the DPI, has it there too).
    if (!program.ownMessageBox) {
        EXPECT_TRUE(WaitUntil([&] {
            const Image icon = desk.GrabWindow(box, {28 * kScale, 28 * kScale, 32, 32});
            return std::count(icon.pixels.begin(), icon.pixels.end(), 0xFFCC00u) > 0;
        })) << "no exclamation icon at the scale";
    }
    desk.Click(desk.Origin(box) + Point{size.x / 2, size.y - kScale * (12 + 23 / 2)});
    EXPECT_TRUE(WaitUntil([&] { return desk.ClientTitled(caption) == 0; })) << "the box stays";
    ASSERT_TRUE(HasFocus(desk, sim->Window()));
    ASSERT_TRUE(desk.Key("Escape"));
    ASSERT_TRUE(sim->WaitForExit());
    EXPECT_TRUE(sim->EndedCleanly());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaleTest, testing::ValuesIn(Pairs(kScales)), BackendName());

// The Windows build takes its scale from the DPI Wine reports, set in its prefix.
std::vector<std::tuple<BackendCase, ScaleCase>> WineDpis() {
    std::vector<std::tuple<BackendCase, ScaleCase>> pairs;
    for (const BackendCase& b : WineAtLogPixels192())
        pairs.emplace_back(b, ScaleCase{"LogPixels192", nullptr, nullptr});
    return pairs;
}
INSTANTIATE_TEST_SUITE_P(WineDpi, ScaleTest, testing::ValuesIn(WineDpis()), BackendName());

}  // namespace
}  // namespace e2e
