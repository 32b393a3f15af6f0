// The pointer and the keyboard: every pointer move and press asks OnNcHitTest; the answer
// decides whether the window system moves the window or the handlers get the event; F1 asks
// the application for help.
#include <gtest/gtest.h>

#include "platform/window/help.h"
#include "tests/window/probe.h"

namespace {

using Input = WindowTest;
using Log = std::vector<std::string>;

// The two points get different answers from OnNcHitTest, so the log shows how that answer decides
// whether OnMouseMove follows.
TEST_F(Input, PointerMovesAskTheHitTestThenTheCursorAndReachMouseMoveOnlyInTheClientArea) {
    Log log;
    HCURSOR overCaption = nullptr, overClient = nullptr;
    Run([&](HeadlessWindow& w) {
        w.MoveTo(300, 200);
        // Cleared after MoveTo, so that the log compared below holds only what the pointer caused.
        dlg.log.clear();
        w.PointerMove(CPoint(350, 210));  // window (50, 10): caption
        overCaption = backend.Cursor();
        w.PointerMove(CPoint(450, 230));  // window (150, 30): client
        overClient = backend.Cursor();
        log = dlg.log;
    });
    // The hit test logs screen coordinates and MouseMove logs client ones: 450 - 300 = 150 and 230
    // - 200 = 30.
    EXPECT_EQ(log, (Log{"NcHitTest(350,210)", "SetCursor(move)", "NcHitTest(450,230)",
                        "SetCursor(arrow)", "MouseMove(150,30)"}));
    EXPECT_EQ(overCaption, app.LoadStandardCursor(IDC_SIZEALL));
    EXPECT_EQ(overClient, app.LoadStandardCursor(IDC_ARROW));
}

TEST_F(Input, APressOnTheCaptionMovesTheWindowAndNoHandlerSeesIt) {
    Log log;
    CRect before, during, after;
    int drags = 0;
    Run([&](HeadlessWindow& w) {
        w.MoveTo(300, 200);
        dlg.log.clear();
        EXPECT_EQ(w.Press(CPoint(320, 260)), HTCAPTION);
        dlg.GetWindowRect(&before);
        w.DragBy(40, -30);
        // The expected log has no entry for this move: OnNcHitTest is not asked while the drag
        // lasts.
        w.PointerMove(CPoint(360, 230));  // the window system's, while it moves the window
        dlg.GetWindowRect(&during);
        w.Release();
        w.DragBy(5, 5);  // the move is over
        dlg.GetWindowRect(&after);
        drags = w.DragsStarted();
        log = dlg.log;
    });
    EXPECT_EQ(log, (Log{"NcHitTest(320,260)", "SetCursor(move)"}));
    EXPECT_EQ(before.TopLeft(), CPoint(300, 200));
    // The drag adds (40, -30) to (300, 200). The later (5, 5) comes after Release and must change
    // nothing.
    EXPECT_EQ(during.TopLeft(), CPoint(340, 170));
    EXPECT_EQ(after.TopLeft(), CPoint(340, 170));
    EXPECT_EQ(drags, 1);
}

TEST_F(Input, APressInTheClientAreaReachesLButtonDownInClientCoordinates) {
    Log log;
    bool dragging = true;
    Run([&](HeadlessWindow& w) {
        w.MoveTo(-50, 20);  // partly off the screen: window coordinates stay right
        dlg.log.clear();
        EXPECT_EQ(w.Press(w.ToScreen(CPoint(103, 173))), HTCLIENT);
        dragging = w.Dragging();
        log = dlg.log;
    });
    // With the left edge at -50, client x 103 lies at screen x 53. For y, 173 + 20 = 193.
    EXPECT_EQ(log, (Log{"NcHitTest(53,193)", "SetCursor(arrow)", "LButtonDown(103,173)"}));
    EXPECT_FALSE(dragging);
}

TEST_F(Input, F1WithoutModifiersAsksTheApplicationForHelpAndTheDialogGoesOn) {
    // Static, so the lambda below can use it without a capture; it is cleared because it outlives
    // a single run of the test.
    static std::vector<uint32_t> contexts;
    contexts.clear();
    SetHelpOpenerForTesting([](const std::string&, unsigned, uint32_t context) {
        contexts.push_back(context);
        return true;
    });
    // Starts as true, so that the last check fails unless the script really read the state.
    bool ended = true;
    Run([&](HeadlessWindow& w) {
        w.Key(VK_F1, KMOD_SHIFT_HELD);
        w.Key(VK_F1, KMOD_CTRL_HELD);
        w.Key(VK_F1, KMOD_ALT_HELD);
        w.Key(VK_F1, KMOD_SHIFT_HELD | KMOD_CTRL_HELD);
        EXPECT_TRUE(contexts.empty()) << "F1 with a modifier does nothing";
        w.Key(VK_F1);
        ended = w.Ended();
    });
    SetHelpOpenerForTesting(nullptr);
    // 102 is 0x66, and the context passed on is 0x20000 + 0x66. One entry also proves that F1
    // asked just once.
    EXPECT_EQ(contexts, std::vector<uint32_t>{0x20066});  // the dialog's help id is 102
    EXPECT_FALSE(ended);
    EXPECT_TRUE(backend.MessageBoxes().empty());
}

TEST_F(Input, NothingReachesTheHandlersOnceTheDialogHasEnded) {
    Log log;
    Run([&](HeadlessWindow& w) {
        w.Key(VK_ESCAPE);
        // Dropping what the Escape key itself logged leaves only calls made after the end.
        dlg.log.clear();
        w.PointerMove(w.ToScreen(CPoint(150, 30)));
        w.Press(w.ToScreen(CPoint(150, 30)));
        w.Expose();
        EXPECT_FALSE(w.PumpPaint());
        log = dlg.log;
    });
    EXPECT_TRUE(log.empty());
}

}  // namespace
