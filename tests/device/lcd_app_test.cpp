// The device window running an LCD application of the test's own: it starts it on a created,
// cleared LCD, gives each key to its entry (a null entry does nothing), runs its tick on the
// window's timer, and shows what each of them drew.
#include <gtest/gtest.h>
#include <wristsim/lcd.h>
#include <wristsim/lcd_app.h>

#include <string>

#include "app/device_app.h"
#include "device/the_app.h"
#include "lcd/lcd.h"
#include "tests/device/device_fixture.h"

namespace {

std::string g_calls;
int g_ticks = 0;

void Start() {
    g_calls += "start ";
    // A line that grows with every tick, one pixel each, along the top row.
    LcdLine(0, 0, 1, 0);
}
void Up() {
    g_calls += "up ";
}
void Tick() {
    ++g_ticks;
    LcdLine(0, 0, g_ticks + 1, 0);
}

}  // namespace

extern const LcdApp g_lcdApp = {
    "Ticker",
    Start,
    nullptr,
    nullptr,
    Up,
    nullptr,
    nullptr,
    nullptr,
    Tick,
    30,
    "A line that grows.\nOne pixel a tick.",
};

namespace {

constexpr CPoint kUpMark(103, 173), kLeftMark(77, 199), kScreen(100, 100);

// The length of the line in the window's LCD (device view: at its place in the picture).
int LineShown(const HeadlessWindow& w, CPoint lcdOrigin) {
    int n = 0;
    while (n < LCD_WIDTH && w.Surface().Row(lcdOrigin.y)[lcdOrigin.x + n] == 0)
        ++n;
    return n;
}

using LcdAppTest = DeviceTest;

TEST_F(LcdAppTest, KeysReachTheirEntriesAndNullEntriesDoNothing) {
    g_calls.clear();
    Run([&](ProbedDeviceDlg&, HeadlessWindow& w) {
        w.Press(w.ToScreen(kUpMark));
        w.Press(w.ToScreen(kLeftMark));  // no entry
        w.PumpPaint();
    });
    EXPECT_EQ(g_calls, "start up ");
}

TEST_F(LcdAppTest, TicksComeEveryPeriodAndEachIsShownInEitherView) {
    g_ticks = 0;
    Run([&](ProbedDeviceDlg& dlg, HeadlessWindow& w) {
        w.PumpPaint();
        EXPECT_EQ(LineShown(w, DEVICE_LCD_ORIGIN), 2) << "the start screen, before any tick";
        w.Wait(29);
        EXPECT_EQ(g_ticks, 0);
        w.Wait(1);
        EXPECT_EQ(g_ticks, 1) << "the first tick a period after the start";
        EXPECT_EQ(LineShown(w, DEVICE_LCD_ORIGIN), 3) << "shown without any input";
        w.Press(w.ToScreen(kScreen));
        w.PumpPaint();
        ASSERT_TRUE(dlg.IsZoomed());
        w.Wait(90);
        EXPECT_EQ(g_ticks, 4);
        EXPECT_EQ(LineShown(w, CPoint(0, 0)), 4 * 6) << "four times as large when enlarged";
    });
    EXPECT_EQ(m_backend.Window(), nullptr);
}

TEST_F(LcdAppTest, TheApplicationObjectTakesTheApplicationsName) {
    // Its message boxes' caption and its window's title; the converter's has none.
    EXPECT_EQ(AfxGetApp(), &theApp);
    EXPECT_STREQ(theApp.GivenName(), "Ticker");
    EXPECT_STREQ(theApp.m_pszAppName, "Ticker");
}

TEST_F(LcdAppTest, F1ShowsTheApplicationsHelpCaptionedWithItsName) {
    Run([&](ProbedDeviceDlg&, HeadlessWindow& w) { w.Key(VK_F1); });
    ASSERT_EQ(m_backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_backend.MessageBoxes()[0].text, "A line that grows.\nOne pixel a tick.");
    EXPECT_EQ(m_backend.MessageBoxes()[0].caption, "Ticker");
}

TEST(LcdAppClock, TheWaitToTheNextWholeMultipleOfThePeriod) {
    const struct {
        uint64_t timeOfDay;
        unsigned period;
        uint32_t wait;
    } cases[] = {
        {400, 1000, 600},      {0, 1000, 1000},   {999, 1000, 1}, {1000, 1000, 1000},
        {86399400, 1000, 600}, {59999, 60000, 1}, {12345, 10, 5}, {7, 7, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MsToNextMultiple(c.timeOfDay, c.period), c.wait)
            << c.timeOfDay << " ms into the day, every " << c.period;
}

}  // namespace
