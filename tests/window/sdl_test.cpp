// The SDL back end on a private X server: the device-style window (borderless, centred,
// shaped for drawing and input, painted, pressed, ended by a key) and the layer's own
// message box where SDL's cannot be had. The user's side is another X client on another
// thread, which reads windows back from the server and plays input through XTest.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/window/message_box.h"
#include "platform/window/sdl_backend.h"
#include "tests/support/picture.h"
#include "tests/window/probe.h"
#include "tests/window/xserver.h"

namespace {

PrivateXServer* g_server = nullptr;

class XServerEnvironment : public testing::Environment {
public:
    void SetUp() override {
        static PrivateXServer server;
        if (!server.Start()) return;
        g_server = &server;
        setenv("DISPLAY", server.Display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    void TearDown() override {
        if (SdlBackend()) SdlBackend()->Close();
        if (g_server) g_server->Stop();
    }
};
testing::Environment* const g_env = testing::AddGlobalTestEnvironment(new XServerEnvironment);

class SdlTest : public WindowTest {
protected:
    void SetUp() override {
        if (!g_server) GTEST_SKIP() << "Xvfb cannot be started";
        WindowTest::SetUp();
        AfxSetBackend(SdlBackend());
        std::string error;
        ASSERT_TRUE(SdlBackend()->Open(&error)) << error;
    }
};

void Draw(const MessageBoxLayout& l, const char* text, CBitmap* bmp) {
    bmp->CreateBitmap(l.size.cx, l.size.cy);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(bmp);
    DrawMessageBox(&dc, l, text);
    dc.DeleteDC();
}

// Runs the message box on this thread while `user` plays the user on another; should the
// user find nothing to act on, it closes the box with a quit request so that no run hangs.
int BoxWithUser(const char* text, const std::function<void(XClient&)>& user) {
    std::thread t([&] {
        XClient x;
        if (x.Ok()) user(x);
    });
    const int result = AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    t.join();
    return result;
}

using SdlMessageBox = SdlTest;

TEST_F(SdlMessageBox, OurOwnBoxShowsWhenSdlsFailsAndEnterClosesIt) {
    SdlForceSystemMessageBoxFailureForTesting(true);
    const char* text = "Failed to launch help.";
    const MessageBoxLayout layout = LayoutMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    CBitmap drawn, shown;
    Draw(layout, text, &drawn);
    unsigned long window = 0;
    const int result = BoxWithUser(text, [&](XClient& x) {
        window = x.WaitForWindow(app.m_pszAppName);
        if (!window) return;
        x.WaitForPixels(window, CPoint(0, 0), drawn, &shown);
        x.Key(window, "Return");
    });
    SdlForceSystemMessageBoxFailureForTesting(false);
    ASSERT_NE(window, 0u) << "no window captioned " << app.m_pszAppName;
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(DifferingPixels(shown, drawn).empty()) << "the box is not drawn as ours";
}

TEST_F(SdlMessageBox, AClickOnOkClosesOurBox) {
    SdlForceSystemMessageBoxFailureForTesting(true);
    const char* text = "Failed to launch help.";
    const MessageBoxLayout layout = LayoutMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    CBitmap drawn;
    Draw(layout, text, &drawn);
    unsigned long window = 0;
    BoxWithUser(text, [&](XClient& x) {
        window = x.WaitForWindow(app.m_pszAppName);
        if (!window) return;
        CBitmap shown;
        x.WaitForPixels(window, CPoint(0, 0), drawn, &shown);
        const CPoint origin = x.Origin(window);
        x.Click(CPoint(origin.x + layout.okButton.left - 5, origin.y + layout.okButton.top));
        x.Click(CPoint(origin.x + (layout.okButton.left + layout.okButton.right) / 2,
                       origin.y + (layout.okButton.top + layout.okButton.bottom) / 2));
    });
    SdlForceSystemMessageBoxFailureForTesting(false);
    EXPECT_NE(window, 0u);
}

using SdlDialog = SdlTest;

TEST_F(SdlDialog, IsCentredShapedPaintedAndTakesPressesWhereTheShapeIs) {
    CRgn shape;
    shape.CreateFromRects({CRect(10, 10, 300, 200), CRect(40, 200, 250, 260)});
    const std::vector<CRect> rects = shape.Rects();
    dlg.onInit = [&](ProbeDialog& d) { d.SetWindowRgn(&shape, TRUE); };
    dlg.onPaint = [](CPaintDC& dc) {
        CBrush red(RGB(200, 0, 0));
        CRect all(0, 0, 575, 340);
        dc.FillRect(&all, &red);
    };
    std::vector<CRect> bounding, input;
    CPoint origin;
    CBitmap red, shown;
    red.CreateBitmap(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            red.SetPixel(x, y, RGB(200, 0, 0));
    std::thread user([&] {
        XClient x;
        const unsigned long w = x.Ok() ? x.WaitForWindowOfSize(575, 340) : 0;
        if (!w) return;
        bounding = x.Shape(w, false);
        input = x.Shape(w, true);
        origin = x.Origin(w);
        x.WaitForPixels(w, CPoint(10, 10), red, &shown);  // a corner inside the shape
        x.Click(CPoint(origin.x + 50, origin.y + 20));    // HTCAPTION: the window manager's
        x.Click(CPoint(origin.x + 150, origin.y + 30));   // HTCLIENT
        x.Click(CPoint(origin.x + 400, origin.y + 300));  // outside the shape: not ours
        x.Key(w, "Escape");
    });
    const INT_PTR result = dlg.DoModal();
    user.join();
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(origin, CPoint(225, 214));  // 1024 x 768, no panels
    EXPECT_EQ(bounding, rects);
    EXPECT_EQ(input, rects);
    std::vector<std::string> presses;
    for (const std::string& e : dlg.log)
        if (e.rfind("LButtonDown", 0) == 0) presses.push_back(e);
    std::string all;
    for (const std::string& e : dlg.log)
        all += e + " ";
    EXPECT_EQ(presses, std::vector<std::string>{"LButtonDown(150,30)"}) << all;
    EXPECT_TRUE(DifferingPixels(shown, red).empty());
}

}  // namespace
