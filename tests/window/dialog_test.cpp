// The dialog's run: template to window size, the order of creation, initialisation, centring
// and showing, the ways it ends, and the failures DoModal reports.
#include <gtest/gtest.h>

#include "platform/window/dialog_geometry.h"
#include "tests/window/probe.h"

namespace {

TEST(DialogGeometry, CentresOnTheWorkAreaAndKeepsTheWindowInside) {
    struct Case {
        CRect work;
        int w, h;
        CPoint expected;
    } cases[] = {
        {{0, 0, 1024, 738}, 575, 340, {225, 199}},     // 512 - 287, 369 - 170
        {{0, 0, 1024, 738}, 574, 341, {225, 199}},     // even and odd halves truncate
        {{100, 50, 1124, 788}, 575, 340, {325, 249}},  // work area off the origin
        {{-1280, 0, 0, 1024}, 575, 340, {-927, 342}},  // a monitor left of the primary
        {{-575, 0, -1, 738}, 575, 340, {-576, 199}},   // fits on the left, not on the right:
                                                       // the right edge is the last word
        {{-7, -9, 0, 0}, 575, 340, {-7, -9}},          // far too small: onto left and top
        {{0, 0, 500, 300}, 575, 340, {0, 0}},          // sticks out left and top: onto them
        {{-601, -301, 0, 0}, 1, 1, {-300, -150}},      // odd sums truncate toward zero
        {{10, 20, 20, 30}, 4, 6, {13, 22}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentreInWorkArea(c.work, c.w, c.h), c.expected)
            << "work (" << c.work.left << "," << c.work.top << ")-(" << c.work.right << ","
            << c.work.bottom << "), window " << c.w << "x" << c.h;
}

TEST(DialogGeometry, MovesBackAWindowThatWouldEndPastTheRightOrBottomEdge) {
    // Truncation toward zero of a negative odd sum, with an odd size, puts the window one
    // pixel past the far edges: it is moved back to end there.
    EXPECT_EQ(CentreInWorkArea(CRect(-11, -11, 0, 0), 11, 11), CPoint(-11, -11));
    // Edges near the end of the int range neither overflow nor wrap.
    EXPECT_EQ(CentreInWorkArea(CRect(INT32_MAX - 10, 0, INT32_MAX, 10), 4, 4),
              CPoint(INT32_MAX - 7, 3));
}

TEST(DialogGeometry, DialogUnitsRoundToTheNearestPixel) {
    EXPECT_EQ(DialogUnitsToPixels(CSize(383, 209)), CSize(575, 340));  // 574.5, 339.625
    EXPECT_EQ(DialogUnitsToPixels(CSize(1, 1)), CSize(2, 2));          // 1.5, 1.625
    EXPECT_EQ(DialogUnitsToPixels(CSize(2, 3)), CSize(3, 5));          // 3, 4.875
    EXPECT_EQ(DialogUnitsToPixels(CSize(-1, -4)), CSize(-2, -7));      // halves away from 0
}

using DialogRun = WindowTest;

TEST_F(DialogRun, IsMadeFromTheTemplateInitialisedHiddenThenCentredAndShown) {
    // The work area changes during initialisation: the centring that counts comes after it.
    dlg.onInit = [&](ProbeDialog&) { backend.SetWorkArea(CRect(100, 100, 1124, 838)); };
    app.m_pMainWnd = &dlg;
    CRect shown;
    bool visible = false;
    const INT_PTR result = Run([&](HeadlessWindow& w) {
        dlg.GetWindowRect(&shown);
        visible = w.IsVisible();
        w.Key(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.log.front(), "InitDialog");
    EXPECT_FALSE(dlg.visibleDuringInit);
    EXPECT_TRUE(visible);
    EXPECT_EQ(shown, CRect(325, 299, 325 + 575, 299 + 340));
    // Hidden and destroyed: the dialog has no window left, the application no main window.
    EXPECT_EQ(dlg.Native(), nullptr);
    EXPECT_EQ(backend.Window(), nullptr);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(DialogRun, StandsWhereTheTemplateSaysWhenItGivesAPosition) {
    SetTemplate(DialogTemplate(383, 209, 10, 8));
    CRect shown;
    Run([&](HeadlessWindow&) { dlg.GetWindowRect(&shown); });
    EXPECT_EQ(shown, CRect(15, 13, 15 + 575, 13 + 340));
}

TEST_F(DialogRun, EndsByTheWaysTheUserHas) {
    struct Case {
        const char* what;
        std::function<void(HeadlessWindow&)> act;
        INT_PTR result;
    } cases[] = {
        {"Enter", [](HeadlessWindow& w) { w.Key(VK_RETURN); }, IDOK},
        {"Ctrl+Enter", [](HeadlessWindow& w) { w.Key(VK_RETURN, KMOD_CTRL_HELD); }, IDOK},
        {"Escape", [](HeadlessWindow& w) { w.Key(VK_ESCAPE); }, IDCANCEL},
        {"close request", [](HeadlessWindow& w) { w.CloseRequest(); }, IDCANCEL},
        {"script runs out", [](HeadlessWindow&) {}, IDCANCEL},
        // The first end counts; what follows reaches nobody.
        {"Enter then Escape",
         [](HeadlessWindow& w) {
             w.Key(VK_RETURN);
             w.Key(VK_ESCAPE);
         },
         IDOK},
    };
    for (const Case& c : cases) {
        ProbeDialog probe;
        backend.SetModalScript(c.act);
        EXPECT_EQ(probe.DoModal(), c.result) << c.what;
    }
}

TEST_F(DialogRun, OtherKeysNeitherEndItNorReachAnyHandler) {
    const UINT keys[][2] = {{VK_TAB, 0},
                            {VK_LEFT, 0},
                            {VK_UP, 0},
                            {VK_SPACE, 0},
                            {VK_OTHER, 0},
                            {VK_RETURN, KMOD_ALT_HELD},
                            {VK_ESCAPE, KMOD_ALT_HELD}};
    bool endedEarly = false;
    size_t logSize = 0;
    Run([&](HeadlessWindow& w) {
        logSize = dlg.log.size();
        for (const auto& k : keys)
            w.Key(k[0], k[1]);
        endedEarly = w.Ended();
        logSize = dlg.log.size() - logSize;
    });
    EXPECT_FALSE(endedEarly);
    EXPECT_EQ(logSize, 0u);
    EXPECT_TRUE(backend.MessageBoxes().empty());
}

TEST_F(DialogRun, EndedDuringInitialisationIsNeverShown) {
    dlg.onInit = [](ProbeDialog& d) { d.EndDialog(7); };
    bool scriptRan = false;
    EXPECT_EQ(Run([&](HeadlessWindow&) { scriptRan = true; }), 7);
    EXPECT_FALSE(scriptRan);
}

TEST_F(DialogRun, WithoutItsTemplateFailsBeforeMakingAWindow) {
    SetTemplate({});
    EXPECT_EQ(Run(nullptr), -1);
    SetTemplate(std::vector<uint8_t>(templateBytes.begin(), templateBytes.begin() + 20));
    EXPECT_EQ(Run(nullptr), -1);
    EXPECT_EQ(backend.WindowsCreated(), 0);
    EXPECT_TRUE(dlg.log.empty());
    EXPECT_FALSE(AfxDisplayFailed());  // a missing template is no display failure
}

// An application that runs the probe as the program runs its window.
class ProbeApp : public CWinApp {
public:
    BOOL InitInstance() override {
        ProbeDialog d;
        m_pMainWnd = &d;
        result = d.DoModal();
        return FALSE;
    }
    int ExitInstance() override { return 5; }
    INT_PTR result = 0;
};

TEST_F(DialogRun, MainRoutineReturnsExitInstanceAfterTheDialog) {
    ProbeApp probeApp;
    EXPECT_EQ(AfxWinMain(0, nullptr), 5);
    EXPECT_EQ(probeApp.result, IDCANCEL);
}

TEST_F(DialogRun, WithoutADisplayFailsAndTheMainRoutineSaysSoAndReturnsOne) {
    backend.SetDisplayAvailable(false);
    ProbeApp probeApp;
    testing::internal::CaptureStderr();
    const int status = AfxWinMain(0, nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(probeApp.result, -1);
    EXPECT_TRUE(AfxDisplayFailed());
#ifndef __EMSCRIPTEN__  // node's stderr cannot be captured
    EXPECT_EQ(err, std::string(probeApp.m_pszAppName) + ": " + AfxDisplayError() + "\n");
    EXPECT_EQ(err.find('\n'), err.size() - 1);  // one line
#endif
    EXPECT_EQ(backend.WindowsCreated(), 0);
}

#if GTEST_HAS_DEATH_TEST  // not under node, which cannot fork
TEST_F(DialogRun, ALostDisplayEndsTheProcessWithOneLineAndAStatusOfItsOwn) {
    // From inside the modal loop, as a back end's error handler would; "" gives the reason of
    // the layer's own.
    for (const char* reason : {"lost the connection to the X display", ""}) {
        EXPECT_EXIT(Run([&](HeadlessWindow&) { native::DisplayLost(reason); }),
                    testing::ExitedWithCode(native::kExitDisplayLost),
                    std::string("^") + app.m_pszAppName + ": " +
                        (*reason ? reason : "lost the connection to the display") + "\n$");
    }
    EXPECT_NE(native::kExitDisplayLost, native::kExitNoDisplay);
}
#endif

}  // namespace
