// The SDL back end on a private X server: the device-style window (borderless, centred,
// shaped for drawing and input, painted, pressed, ended by a key) and the layer's own
// message box, the back end's only one. The user's side is the desk's connection on another
// thread, which reads windows back from the server and plays input through XTest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/window/message_box.h"
#include "platform/window/sdl/sdl_backend.h"
#include "tests/support/desk.h"
#include "tests/window/probe.h"

namespace {

std::unique_ptr<xdesk::Desk> g_desk;
std::string g_deskError;

// A bare server, no window manager: what is seen is the back end's own doing (where it puts
// its windows), and a press it hands over to the window manager (HTCAPTION) goes nowhere,
// where a window manager would start a move that takes the pointer and the presses after it.
class DeskEnvironment : public testing::Environment {
public:
    void SetUp() override {
        auto desk = std::make_unique<xdesk::Desk>();
        g_deskError = desk->StartBare();
        if (!g_deskError.empty()) return;
        g_desk = std::move(desk);
        setenv("DISPLAY", g_desk->DisplayName().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    void TearDown() override {
        if (SdlBackend()) SdlBackend()->Close();
        g_desk.reset();
    }
};
testing::Environment* const g_env = testing::AddGlobalTestEnvironment(new DeskEnvironment);

class SdlTest : public WindowTest {
protected:
    void SetUp() override {
        if (!g_desk) GTEST_SKIP() << "no private X server: " << g_deskError;
        WindowTest::SetUp();
        AfxSetBackend(SdlBackend());
        std::string error;
        ASSERT_TRUE(SdlBackend()->Open(&error)) << error;
    }
};

xdesk::Image ImageOf(const CBitmap& bmp) {
    xdesk::Image image(bmp.Width(), bmp.Height());
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            image.At(x, y) = bmp.Row(y)[x];
    return image;
}

// What the window shows at `at` once it is `want`, or the last look when it never is.
xdesk::Image Shown(xdesk::Desk& desk, unsigned long window, xdesk::Point at,
                   const xdesk::Image& want) {
    const xdesk::Rect r{at.x, at.y, want.width, want.height};
    return xdesk::LookUntilSame([&] { return desk.GrabWindow(window, r); }, want);
}

void Type(xdesk::Desk& desk, unsigned long window, const char* keysym) {
    desk.SetFocus(window);
    desk.Key(keysym);
}

void Draw(const MessageBoxLayout& l, const char* text, CBitmap* bmp) {
    bmp->CreateBitmap(l.size.cx, l.size.cy);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(bmp);
    DrawMessageBox(&dc, l, text);
    dc.DeleteDC();
}

// The layer's own box, the back end's only one, with the text the simulator shows on F1.
class SdlMessageBox : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        layout = LayoutMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        CBitmap bmp;
        Draw(layout, text, &bmp);
        drawn = ImageOf(bmp);
    }

    // Runs the box on this thread; on another, the user waits for its window (`window`) and
    // for what it shows (`shown`) to be as drawn, and then acts.
    int RunBox(const std::function<void(xdesk::Desk&)>& user) {
        std::thread t([&] {
            xdesk::Desk& desk = *g_desk;
            window = desk.WaitForClientTitled(app.m_pszAppName);
            if (!window) return;
            shown = Shown(desk, window, {0, 0}, drawn);
            user(desk);
        });
        const int result = AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        t.join();
        return result;
    }

    const char* const text = "Failed to launch help.";
    MessageBoxLayout layout;
    xdesk::Image drawn, shown;
    unsigned long window = 0;
};

TEST_F(SdlMessageBox, OurOwnBoxShowsAndEnterClosesIt) {
    const int result = RunBox([&](xdesk::Desk& desk) { Type(desk, window, "Return"); });
    ASSERT_NE(window, 0u) << "no window captioned " << app.m_pszAppName;
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(xdesk::Same(shown, drawn, "the box drawn as ours"));
}

TEST_F(SdlMessageBox, AClickOnOkClosesOurBox) {
    RunBox([&](xdesk::Desk& desk) {
        const xdesk::Point origin = desk.Origin(window);
        const CRect& ok = layout.okButton;
        desk.Click(origin + xdesk::Point{ok.left - 5, ok.top});
        desk.Click(origin + xdesk::Point{(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2});
    });
    EXPECT_NE(window, 0u);
}

using SdlDialog = SdlTest;

TEST_F(SdlDialog, IsCentredShapedPaintedAndTakesPressesWhereTheShapeIs) {
    CRgn shape;
    shape.CreateFromRects({CRect(10, 10, 300, 200), CRect(40, 200, 250, 260)});
    std::vector<xdesk::Rect> rects;
    for (const CRect& r : shape.Rects())
        rects.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
    dlg.onInit = [&](ProbeDialog& d) { d.SetWindowRgn(&shape, TRUE); };
    dlg.onPaint = [](CPaintDC& dc) {
        CBrush red(RGB(200, 0, 0));
        CRect all(0, 0, 575, 340);
        dc.FillRect(&all, &red);
    };
    std::vector<xdesk::Rect> bounding, input;
    xdesk::Point origin;
    CBitmap bmp;
    bmp.CreateBitmap(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bmp.SetPixel(x, y, RGB(200, 0, 0));
    const xdesk::Image red = ImageOf(bmp);
    xdesk::Image shown;
    std::thread user([&] {
        xdesk::Desk& desk = *g_desk;
        const unsigned long w = desk.WaitForClientSized({575, 340});
        if (!w) return;
        bounding = desk.Shape(w, false);
        input = desk.Shape(w, true);
        origin = desk.Origin(w);
        shown = Shown(desk, w, {10, 10}, red);        // a corner inside the shape
        desk.Click(origin + xdesk::Point{50, 20});    // HTCAPTION: the window manager's
        desk.Click(origin + xdesk::Point{150, 30});   // HTCLIENT
        desk.Click(origin + xdesk::Point{400, 300});  // outside the shape: not ours
        Type(desk, w, "Escape");
    });
    const INT_PTR result = dlg.DoModal();
    user.join();
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(origin, (xdesk::Point{225, 214}));  // 1024 x 768, no panels
    EXPECT_EQ(bounding, rects);
    EXPECT_EQ(input, rects);
    std::vector<std::string> presses;
    for (const std::string& e : dlg.log)
        if (e.rfind("LButtonDown", 0) == 0) presses.push_back(e);
    std::string all;
    for (const std::string& e : dlg.log)
        all += e + " ";
    EXPECT_EQ(presses, std::vector<std::string>{"LButtonDown(150,30)"}) << all;
    EXPECT_TRUE(xdesk::Same(shown, red, "a corner inside the shape"));
}

TEST_F(SdlDialog, PressesSentTogetherAreEachHandledAtTheirOwnPlaceAndPairsMakeDoubleClicks) {
    std::thread user([&] {
        xdesk::Desk& desk = *g_desk;
        const unsigned long w = desk.WaitForClientSized({575, 340});
        if (!w) return;
        const xdesk::Point o = desk.Origin(w);
        // One batch: three presses at three places, then two at one place (a double click).
        desk.ClickAll({o + xdesk::Point{150, 30}, o + xdesk::Point{200, 40},
                       o + xdesk::Point{250, 50}, o + xdesk::Point{300, 60},
                       o + xdesk::Point{300, 60}});
        Type(desk, w, "Escape");
    });
    dlg.DoModal();
    user.join();
    std::vector<std::string> presses;
    for (const std::string& e : dlg.log)
        if (e.rfind("LButtonDown", 0) == 0) presses.push_back(e);
    EXPECT_EQ(presses, (std::vector<std::string>{"LButtonDown(150,30)", "LButtonDown(200,40)",
                                                 "LButtonDown(250,50)", "LButtonDown(300,60)"}));
}

}  // namespace
