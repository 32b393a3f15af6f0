// The core's side of the seam, seen from a back end that knows only native.h: the entry
// points of systems that hit-test themselves, and the layer's own message box, which
// disables its owner while it is up.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/window/afx_state.h"
#include "platform/window/help.h"
#include "platform/window/message_box.h"
#include "platform/window/native.h"
#include "tests/support/picture.h"
#include "tests/window/probe.h"

namespace {

using Log = std::vector<std::string>;

struct FakeWindow : native::Window {
    FakeWindow(native::Host* h, const native::WindowSpec& s) : host(h), spec(s) {}
    void ClientSize(int* w, int* h) const override {
        *w = spec.width;
        *h = spec.height;
    }
    native::Point Position() const override { return spec.topLeft; }
    void SetPosition(native::Point p) override { spec.topLeft = p; }
    void Show() override {
        visible = true;
        ++shows;
    }
    void Hide() override { visible = false; }
    void SetShape(const native::Rect*, size_t) override {}
    void SetIcon(const native::Icon&, bool) override {}
    void SetCursor(native::Cursor c) override { cursors.push_back(c); }
    bool IsIconic() const override { return iconic; }
    bool IsVisible() const override { return visible; }
    void SetTimer(unsigned, unsigned) override {}
    void KillTimer(unsigned) override {}
    void Present(const native::Image&, native::Rect) override { ++presents; }

    native::Host* host;
    native::WindowSpec spec;
    bool visible = false;
    bool iconic = false;
    int presents = 0;
    int shows = 0;  // each gives the window the keyboard
    std::vector<native::Cursor> cursors;
};

// A back end without a system message box; each modal loop is a script, as the user.
class FakeBackend : public native::Backend {
public:
    using Script = std::function<void(FakeWindow&)>;
    bool Open(std::string*) override { return true; }
    native::Rect WorkArea() override { return workArea; }
    int Scale() override { return scale; }
    std::unique_ptr<native::Window> CreateNativeWindow(native::Host* host,
                                                       const native::WindowSpec& spec,
                                                       std::string*) override {
        auto w = std::make_unique<FakeWindow>(host, spec);
        if (spec.role == native::Role::Dialog) dialog = w.get();
        return w;
    }
    void RunModalLoop(native::Window* window) override {
        auto* w = static_cast<FakeWindow*>(window);
        const Script& script = w->spec.role == native::Role::Dialog ? onDialog : onBox;
        if (script) script(*w);
        if (!w->host->Ended()) w->host->CloseRequested();
    }

    Script onDialog, onBox;
    FakeWindow* dialog = nullptr;  // while it exists
    native::Rect workArea{0, 0, 1024, 738};
    int scale = 1;
};

class Host : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        AfxSetBackend(&fake);
    }
    native::Point Screen(FakeWindow& w, int x, int y) {
        return {w.spec.topLeft.x + x, w.spec.topLeft.y + y};
    }

    FakeBackend fake;
};

TEST_F(Host, SystemsThatHitTestThemselvesReachTheSameHandlers) {
    Log log;
    std::vector<native::Cursor> cursors;
    native::Point at;
    fake.onDialog = [&](FakeWindow& w) {
        at = w.spec.topLeft;
        dlg.log.clear();
        EXPECT_EQ(w.host->HitTest(Screen(w, 50, 10)), native::kHitCaption);
        w.host->CursorRequest();
        EXPECT_EQ(w.host->HitTest(Screen(w, 150, 30)), native::kHitClient);
        w.host->CursorRequest();
        w.host->ClientPress({150, 30}, false);
        log = dlg.log;
        cursors = w.cursors;
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    auto hit = [&](int x, int y) {
        return "NcHitTest(" + std::to_string(at.x + x) + "," + std::to_string(at.y + y) + ")";
    };
    EXPECT_EQ(log, (Log{hit(50, 10), "SetCursor(move)", hit(150, 30), "SetCursor(arrow)",
                        "LButtonDown(150,30)"}));
    EXPECT_EQ(cursors,
              (std::vector<native::Cursor>{native::Cursor::SizeAll, native::Cursor::Arrow}));
}

// At scale 2 the window covers 2 x 2 of the screen's pixels for each of its own: it is centred
// by its size on the screen (to an odd corner here), and a point of the screen reaches the
// handlers as the window's pixel shown there, the double click's rectangle growing with it.
TEST_F(Host, AtAScaleThePointsAreThoseOfTheWindowsPixelsShownThere) {
    fake.scale = 2;
    fake.workArea = {0, 0, 2001, 1001};
    Log log;
    native::Point at;
    fake.onDialog = [&](FakeWindow& w) {
        at = w.spec.topLeft;
        dlg.log.clear();
        uint32_t time = 0;
        for (native::Point p : {native::Point{301, 61}, {300, 60}, {299, 59}, {302, 62}})
            w.host->LeftPressed(Screen(w, p.x, p.y), time += 1000);
        // 3 pixels of the screen, 1 of the window's: a double click, as it would not be at 1.
        w.host->LeftPressed(Screen(w, 301, 61), 9000);
        w.host->LeftPressed(Screen(w, 298, 61), 9100);
        w.host->ClientPress({201, 21}, false);
        for (const std::string& e : dlg.log)
            if (e.rfind("SetCursor", 0) != 0) log.push_back(e);
    };
    dlg.DoModal();
    EXPECT_EQ(at.x, 1000 - 575);
    EXPECT_EQ(at.y, 500 - 340);
    // The window's corner in its own pixels: 425 / 2 rounded down, 80.
    EXPECT_EQ(log, (Log{"NcHitTest(362,110)", "LButtonDown(150,30)", "NcHitTest(362,110)",
                        "LButtonDown(150,30)", "NcHitTest(361,109)", "LButtonDown(149,29)",
                        "NcHitTest(363,111)", "LButtonDown(151,31)", "NcHitTest(362,110)",
                        "LButtonDown(150,30)", "NcHitTest(361,110)", "LButtonDown(100,10)"}));
}

// Minimised or restored, in whatever order the system tells of the state and the exposes:
// the next turn paints the whole window anew, and presents it, though nothing was exposed.
TEST_F(Host, AChangeOfStateRepaintsTheWholeWindowAtTheNextTurn) {
    std::vector<bool> painted;
    std::vector<int> presents;
    fake.onDialog = [&](FakeWindow& w) {
        w.host->PaintIfInvalid();
        for (bool iconic : {true, true, false, false}) {
            w.iconic = iconic;
            const int before = w.presents;
            painted.push_back(w.host->PaintIfInvalid());
            presents.push_back(w.presents - before);
        }
    };
    dlg.DoModal();
    EXPECT_EQ(painted, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(presents, (std::vector<int>{1, 0, 1, 0}));
}

bool FailingOpener(const std::string&, unsigned, uint32_t) {
    return false;
}

// F1 with no help to be had brings up the layer's box over the dialog.
class LayerBox : public Host {
protected:
    void SetUp() override {
        Host::SetUp();
        SetHelpOpenerForTesting(FailingOpener);
    }
    void TearDown() override {
        SetHelpOpenerForTesting(nullptr);
        Host::TearDown();
    }
    // Runs the dialog; F1 opens the box, whose loop is `user`. What the dialog's host says
    // after the box is recorded.
    INT_PTR RunBox(const FakeBackend::Script& user) {
        fake.onDialog = [&](FakeWindow& w) {
            w.host->KeyPressed(native::Key::F1, 0);
            enabledAfter = w.host->Enabled();
            endedAfter = w.host->Ended();
        };
        fake.onBox = user;
        return dlg.DoModal();
    }

    const char* const text = "Failed to launch help.";
    bool enabledAfter = false, endedAfter = true;
};

TEST_F(LayerBox, DisablesItsOwnerWhichIsStillPaintedAndShowsTheLayersDrawing) {
    bool ownerEnabled = true, pressTaken = true, painted = false, ended = true, shown = false;
    native::WindowSpec spec;
    const native::Window* owner = nullptr;
    Log ownerLog;
    CBitmap surface, drawn;
    const INT_PTR result = RunBox([&](FakeWindow& box) {
        FakeWindow& d = *fake.dialog;
        spec = box.spec;
        owner = &d;
        shown = box.visible;
        ownerEnabled = d.host->Enabled();
        dlg.log.clear();
        pressTaken = d.host->LeftPressed(Screen(d, 150, 30), 0) != 0;
        d.host->PointerMoved(Screen(d, 150, 30), false);
        d.host->KeyPressed(native::Key::Escape, 0);
        d.host->CloseRequested();
        d.host->Exposed({0, 0, 10, 10});
        painted = d.host->PaintIfInvalid();
        ownerLog = dlg.log;
        ended = d.host->Ended();

        box.host->PaintIfInvalid();
        const native::Image image = box.host->Surface();
        surface.CreateBitmap(image.width, image.height);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                surface.Row(y)[x] = image.pixels[y * image.stride + x];
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(spec.role, native::Role::MessageBox);
    EXPECT_STREQ(spec.title, "window_tests");
    EXPECT_EQ(spec.owner, owner);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_FALSE(pressTaken);
    EXPECT_TRUE(painted);
    EXPECT_EQ(ownerLog, Log{"Paint"}) << "only the paint reaches the owner";
    EXPECT_FALSE(ended);
    EXPECT_TRUE(enabledAfter);
    EXPECT_FALSE(endedAfter) << "the dialog goes on";

    const MessageBoxLayout layout = LayoutMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    drawn.CreateBitmap(layout.size.cx, layout.size.cy);
    {
        CBitmapDC dc(&drawn);
        DrawMessageBox(&dc, layout, text);
    }
    EXPECT_TRUE(DifferingPixels(surface, drawn).empty());
}

TEST_F(LayerBox, ClosesOnItsKeysOnOkAndOnACloseRequestOnly) {
    const CRect ok = LayoutMessageBox(text, MB_OK | MB_ICONEXCLAMATION).okButton;
    struct Case {
        const char* what;
        std::function<void(FakeWindow&)> act;
        bool closes;
    } cases[] = {
        {"Enter", [](FakeWindow& b) { b.host->KeyPressed(native::Key::Return, 0); }, true},
        {"Escape", [](FakeWindow& b) { b.host->KeyPressed(native::Key::Escape, 0); }, true},
        {"Space", [](FakeWindow& b) { b.host->KeyPressed(native::Key::Space, 0); }, true},
        {"close request", [](FakeWindow& b) { b.host->CloseRequested(); }, true},
        {"press on OK",
         [&](FakeWindow& b) { b.host->LeftPressed(Screen(b, ok.left + 1, ok.top + 1), 0); }, true},
        {"press beside OK",
         [&](FakeWindow& b) { b.host->LeftPressed(Screen(b, ok.left - 1, ok.top + 1), 0); }, false},
        {"F1", [](FakeWindow& b) { b.host->KeyPressed(native::Key::F1, 0); }, false},
        {"Tab", [](FakeWindow& b) { b.host->KeyPressed(native::Key::Tab, 0); }, false},
    };
    for (const Case& c : cases) {
        bool closed = false;
        RunBox([&](FakeWindow& box) {
            c.act(box);
            closed = box.host->Ended();
        });
        EXPECT_EQ(closed, c.closes) << c.what;
        EXPECT_TRUE(enabledAfter) << c.what;
    }
}

// The dialog's window destroyed by another program while the box is up: the box's loop and
// the dialog's end, the dialog with -1, and the program with a status and a line of its own.
TEST_F(LayerBox, ADialogDestroyedFromOutsideEndsEveryLoopAndTheProgram) {
    bool boxEnded = false, inputTaken = true;
    const INT_PTR result = RunBox([&](FakeWindow& box) {
        fake.dialog->host->Destroyed();
        boxEnded = box.host->Ended();
        inputTaken = box.host->LeftPressed(Screen(box, 1, 1), 0) != 0;
    });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(boxEnded);
    EXPECT_FALSE(inputTaken);
    EXPECT_TRUE(endedAfter);
#ifndef __EMSCRIPTEN__  // node's stderr cannot be captured
    testing::internal::CaptureStderr();
#endif
    EXPECT_EQ(AfxWinMain(0, nullptr), native::kExitWindowDestroyed);
#ifndef __EMSCRIPTEN__
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "window_tests: the window was destroyed by another program\n");
#endif
    AfxGetState().windowDestroyed = false;
}

TEST_F(LayerBox, GivesTheKeyboardBackToItsOwnerWhenItCloses) {
    int showsBefore = -1, showsAfter = -1;
    bool boxShown = false;
    fake.onDialog = [&](FakeWindow& w) {
        showsBefore = w.shows;
        w.host->KeyPressed(native::Key::F1, 0);
        showsAfter = w.shows;
    };
    fake.onBox = [&](FakeWindow& box) {
        boxShown = box.visible;
        box.host->KeyPressed(native::Key::Return, 0);
    };
    dlg.DoModal();
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(showsAfter, showsBefore + 1);
}

}  // namespace
