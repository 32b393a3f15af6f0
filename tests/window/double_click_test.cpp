// Double clicks as the platform finds them: a second press soon enough and near enough to the
// first makes a double-click message, which no handler of the layer takes; on the caption the
// window system moves the window all the same. The probe answers HTCAPTION left of x 100.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/window/window_host.h"
#include "tests/window/probe.h"

namespace {

using DoubleClick = WindowTest;

// The presses that reached OnLButtonDown, in order.
std::vector<std::string> Presses(const std::vector<std::string>& log) {
    std::vector<std::string> presses;
    for (const std::string& e : log)
        if (e.rfind("LButtonDown", 0) == 0) presses.push_back(e);
    return presses;
}

TEST_F(DoubleClick, ASecondPressSoonAndNearIsNotHandled) {
    // The first press is at window (150, 30); the second comes `gap` ms later, moved by (dx, dy).
    struct Case {
        int dx, dy;
        uint32_t gap;
        bool doubleClick;
    } cases[] = {
        {0, 0, 0, true},     {0, 0, 499, true},   {0, 0, 500, false},   // under 500 ms
        {-2, -2, 100, true}, {1, 1, 100, true},   {-2, 1, 100, true},   // the 4 x 4 rectangle
        {1, -2, 100, true},  {-3, 0, 100, false}, {2, 0, 100, false},   // centred on the
        {0, -3, 100, false}, {0, 2, 100, false},  {40, 0, 100, false},  // first press
        {0, 0, 4000, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        Run([&](HeadlessWindow& w) {
            dlg.log.clear();
            w.Press(w.ToScreen(CPoint(150, 30)));
            w.Press(w.ToScreen(CPoint(150 + c.dx, 30 + c.dy)), c.gap);
            log = Presses(dlg.log);
        });
        const std::string what = "second press moved by (" + std::to_string(c.dx) + "," +
                                 std::to_string(c.dy) + "), " + std::to_string(c.gap) + " ms";
        EXPECT_EQ(log.size(), c.doubleClick ? 1u : 2u) << what;
    }
}

TEST_F(DoubleClick, ThePressAfterADoubleClickStartsANewPair) {
    std::vector<std::string> log, hits;
    Run([&](HeadlessWindow& w) {
        dlg.log.clear();
        for (int i = 0; i < 5; ++i)
            w.Press(w.ToScreen(CPoint(150 + i % 2, 30)), 50);
        log = dlg.log;
    });
    // Handled, double, handled, double, handled; each of them hit-tested first.
    EXPECT_EQ(Presses(log), (std::vector<std::string>{"LButtonDown(150,30)", "LButtonDown(150,30)",
                                                      "LButtonDown(150,30)"}));
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& e) { return e.rfind("NcHitTest", 0) == 0; }),
              5);
}

TEST_F(DoubleClick, OnTheCaptionTheWindowSystemStillMovesTheWindow) {
    UINT first = 0, second = 0;
    int drags = 0;
    CPoint after;
    Run([&](HeadlessWindow& w) {
        w.MoveTo(300, 200);
        first = w.Press(CPoint(350, 210));
        w.Release();
        second = w.Press(CPoint(350, 210), 100);
        w.DragBy(10, 20);
        w.Release();
        drags = w.DragsStarted();
        after = w.Position();
    });
    EXPECT_EQ(first, HTCAPTION);
    EXPECT_EQ(second, HTCAPTION);
    EXPECT_EQ(drags, 2);
    EXPECT_EQ(after, CPoint(310, 220));
}

TEST_F(DoubleClick, PressesWithDifferentAnswersNeverPair) {
    // A press on the caption and one in the client area at the same place, quickly: the view
    // changed between them (as the device's does), and the client press is a press of its own.
    std::vector<std::string> log;
    Run([&](HeadlessWindow& w) {
        w.MoveTo(0, 0);
        w.Press(CPoint(99, 30));
        w.Release();
        dlg.log.clear();
        w.Press(CPoint(100, 30), 10);  // client, one pixel on
        w.Press(CPoint(100, 30), 10);  // the double click of that one
        log = Presses(dlg.log);
    });
    EXPECT_EQ(log, std::vector<std::string>{"LButtonDown(100,30)"});
}

TEST_F(DoubleClick, PressesDroppedUnderAModalBoxCountForNothing) {
    std::vector<std::string> log;
    Run([&](HeadlessWindow& w) {
        dlg.Host()->SetEnabled(false);
        w.Press(w.ToScreen(CPoint(150, 30)));
        dlg.Host()->SetEnabled(true);
        dlg.log.clear();
        w.Press(w.ToScreen(CPoint(150, 30)), 10);
        log = Presses(dlg.log);
    });
    EXPECT_EQ(log, std::vector<std::string>{"LButtonDown(150,30)"});
}

TEST_F(DoubleClick, AClockThatWrapsBetweenThePressesStillMeasuresTheGap) {
    std::vector<std::string> log;
    Run([&](HeadlessWindow& w) {
        native::Host* host = dlg.Host();
        const CPoint at = w.ToScreen(CPoint(150, 30));
        dlg.log.clear();
        host->LeftPressed({at.x, at.y}, UINT32_MAX - 100);
        host->LeftPressed({at.x, at.y}, 100);
        log = Presses(dlg.log);
    });
    EXPECT_EQ(log.size(), 1u) << "201 ms apart across the wrap";
}

TEST_F(DoubleClick, SystemsThatFindThemThemselvesSayWhichPressIsTheSecond) {
    std::vector<std::string> log;
    Run([&](HeadlessWindow&) {
        dlg.log.clear();
        dlg.Host()->ClientPress({150, 30}, false);
        dlg.Host()->ClientPress({150, 30}, true);
        log = Presses(dlg.log);
    });
    EXPECT_EQ(log, std::vector<std::string>{"LButtonDown(150,30)"});
}

}  // namespace
