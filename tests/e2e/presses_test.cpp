// Presses at any speed: each judged at its own place with the view the presses before it left,
// double clicks as the platform makes them, and clicks on the body that never leave the window
// following the pointer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <random>
#include <thread>

#include "tests/e2e/simulator.h"

namespace e2e {
namespace {

constexpr Point kBody{30, 120};
// Longer than the double-click time: the press after it starts a pair of its own.
constexpr std::chrono::milliseconds kPastDoubleClick{600};

std::vector<Point> OnScreen(Simulator& sim, const std::vector<Point>& inWindow) {
    std::vector<Point> points;
    for (const Point& p : inWindow)
        points.push_back(sim.ToScreen(p));
    return points;
}

using Presses = SimulatorTest;

TEST_P(Presses, PressesSentTogetherAreEachJudgedWhereTheyAreMade) {
    // Each batch reaches the program at once; it ends in the device view.
    const std::vector<std::vector<Point>> batches = {
        {kUpMark, kRightMark},                // 66.0, not the right mark twice
        {kScreenArea, kBody},                 // enlarged, and back: not a drag
        {kLeftMark, kScreenArea, kDownMark},  // enlarged, and back: the down mark acts not
    };
    std::vector<Point> clicks;
    for (const auto& batch : batches) {
        desk->ClickAll(OnScreen(*sim, batch));
        clicks.insert(clicks.end(), batch.begin(), batch.end());
        const std::string what = "after " + std::to_string(clicks.size()) + " presses";
        ASSERT_TRUE(ShowsLcd(*sim, PredictedLcd(clicks), what));
        EXPECT_TRUE(HasShape(*sim, Outline())) << what;
        EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow(clicks), Outline(), what));
        std::this_thread::sleep_for(kPastDoubleClick);
    }
    EndWithEscape();
}

TEST_P(Presses, ASecondQuickPressAtThePlaceOfTheFirstDoesNothing) {
    // Quick presses in pairs: the second of each pair is a double click, a third starts anew.
    struct Case {
        Point at;
        int presses;
        int acting;
    } cases[] = {{kUpMark, 2, 1}, {kUpMark, 3, 2}, {kLeftMark, 4, 2}, {kScreenArea, 2, 1}};
    std::vector<Point> clicks;
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.presses) + " quick presses";
        desk->ClickAll(std::vector<Point>(c.presses, sim->ToScreen(c.at)));
        clicks.insert(clicks.end(), c.acting, c.at);
        bool zoomed = c.at.x == kScreenArea.x && c.at.y == kScreenArea.y && c.acting % 2 == 1;
        // Presses on the screen area, each toggling the view, which would show had a double
        // click acted after all.
        auto toggle = [&] {
            std::this_thread::sleep_for(kPastDoubleClick);
            desk->Click(sim->ToScreen(kScreenArea));
            clicks.push_back(kScreenArea);
            zoomed = !zoomed;
        };
        if (!zoomed) {
            toggle();
            ASSERT_TRUE(ShowsWindow(*sim, PredictedWindow(clicks), ZoomedShape(), what));
        }
        toggle();
        ASSERT_TRUE(ShowsWindow(*sim, PredictedWindow(clicks), Outline(), what));
        std::this_thread::sleep_for(kPastDoubleClick);
    }
    EndWithEscape();
}

// Clicks all over the device, each inside the device's outline and inside the enlarged view
// (so that the window takes it whichever view the server saw), no two in a row within one
// double-click rectangle, ending in the device view.
std::vector<Point> MixedClicks(int count) {
    const Point anchors[] = {kScreenArea, kUpMark,          kLeftMark,        kRightMark,
                             kDownMark,   kUpperSideButton, kLowerSideButton, kBody,
                             {103, 200},  {196, 110},       {12, 140}};
    std::mt19937 random(10);
    std::uniform_int_distribution<size_t> pick(0, std::size(anchors) - 1);
    std::uniform_int_distribution<int> jitter(-4, 4);
    auto usable = [](Point p) { return p.y < kZoomedRect.height && Outline().Contains(p.x, p.y); };
    std::vector<Point> clicks;
    bool zoomed = false;
    while (static_cast<int>(clicks.size()) < count || zoomed) {
        // Only the screen area's own point enlarges, so that the model of the view holds; the
        // others are moved a little, within the device.
        Point p = anchors[pick(random)];
        const Point moved{p.x + jitter(random), p.y + jitter(random)};
        if (p.x != kScreenArea.x && usable(moved)) p = moved;
        if (!clicks.empty() && std::abs(p.x - clicks.back().x) < 3 &&
            std::abs(p.y - clicks.back().y) < 3)
            continue;
        clicks.push_back(p);
        zoomed = !zoomed && p.x == kScreenArea.x && p.y == kScreenArea.y;
    }
    return clicks;
}

TEST_P(Presses, TenThousandClicksAMillisecondApartEndAsLcdshotSays) {
    const std::vector<Point> clicks = MixedClicks(10000);
    const size_t most = Backend().maxPredictedClicks;
    if (most && clicks.size() > most)
        GTEST_SKIP() << "its lcdshot takes at most " << most << " clicks on a command line";
    const Image want = PredictedLcd(clicks);
    ASSERT_FALSE(want.Empty());
    desk->ClickAll(OnScreen(*sim, clicks), std::chrono::milliseconds(1));
    EXPECT_TRUE(ShowsLcd(*sim, want, "after 10000 clicks"));
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow(clicks), Outline(), "after 10000 clicks"));
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Backends, Presses, testing::ValuesIn(Backends()), BackendName());

// The window manager's move, which only a desk with one has.
using BodyClicks = SimulatorTest;

std::vector<BackendCase> WithWindowManager() {
    std::vector<BackendCase> backends;
    for (const BackendCase& b : Backends())
        if (b.windowManager) backends.push_back(b);
    return backends;
}

TEST_P(BodyClicks, AQuickClickOnTheBodyLeavesTheWindowWhereItIs) {
    if (Backend().quickClickMoves) GTEST_SKIP() << Backend().quickClickMoves;
    const Point start = sim->Origin();
    for (int i = 0; i < 7; ++i) {
        desk->ClickAll({sim->ToScreen(kBody)});  // pressed and released in one moment
        // Were the window manager left moving the window, it would follow.
        for (int step = 1; step <= 5; ++step)
            desk->MoveTo(start + kBody + Point{12 * step, 9 * step});
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_EQ(sim->Origin(), start) << "click " << i + 1 << " left the window moving";
        desk->MoveTo(start + kBody);
    }
    // No move holds the pointer: the next press reaches the program.
    sim->Click(kUpMark);
    EXPECT_TRUE(ShowsLcd(*sim, PredictedLcd({kUpMark}), "up after the clicks on the body"));
    EXPECT_EQ(sim->Origin(), start);
    EndWithEscape();
}

TEST_P(BodyClicks, ADoubleClickOnTheBodyStillDragsTheWindow) {
    const Point start = sim->Origin();
    const Point from = sim->ToScreen(kBody), by{50, 35};
    desk->Click(from);
    desk->Button(true);  // the second press of a double click, held
    for (int i = 1; i <= 5; ++i)
        desk->MoveTo(from + Point{by.x * i / 5, by.y * i / 5});
    // As in the drag tests: motion before the window manager took the pointer is not the
    // move's, so the pointer goes on moving until the window follows.
    WaitUntil([&] {
        desk->MoveTo(from + by + Point{1, 1});
        desk->MoveTo(from + by);
        return WaitUntil([&] { return sim->Origin() == start + by; },
                         std::chrono::milliseconds(200));
    });
    desk->Button(false);
    EXPECT_EQ(sim->Origin(), start + by);
    std::this_thread::sleep_for(kPastDoubleClick);
    sim->Click(kUpMark);
    EXPECT_TRUE(ShowsLcd(*sim, PredictedLcd({kUpMark}), "up after the drag"));
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Backends, BodyClicks, testing::ValuesIn(WithWindowManager()),
                         BackendName());

}  // namespace
}  // namespace e2e
