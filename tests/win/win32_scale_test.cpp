// The Win32 back end at a scale: the rule from the monitor's DPI to S, and a window at S = 2,
// whose size, pictures, shape, presses and double clicks are the core's pixels times 2. Needs a
// display (scripts/test-win runs Wine on a private X server, at 96 DPI: the scale is given).
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/window/win32/win32_backend.h"
#include "platform/window/win32/win32_dpi.h"
#include "platform/window/win32/win32_internal.h"
#include "tests/win/recording_host.h"

namespace {

constexpr unsigned kDeviceDialog = 102;  // IDD_DEVICE_DIALOG of res/wristsim.rc

TEST(Win32Dpi, TheScaleIsTheDpiOver96RoundedAtLeastOneAndNoneForNonsense) {
    const struct {
        long dpi;
        int scale;
    } cases[] = {
        {96, 1}, {120, 1}, {143, 1},   {144, 2},  {168, 2}, {192, 2}, {240, 3},      {288, 3},
        {72, 1}, {1, 1},   {1583, 16}, {1584, 0}, {0, 0},   {-96, 0}, {LONG_MAX, 0}, {LONG_MIN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(win32::ScaleOfDpi(c.dpi), c.scale) << c.dpi << " dpi";
}

class Win32ScaleTest : public testing::Test {
protected:
    static constexpr int kScale = 2, kWidth = 400, kHeight = 300;
    void SetUp() override {
        native::WindowSpec spec;
        // Smaller than the device, so that twice it fits the test's screen (1024 x 768).
        spec.width = kWidth;
        spec.height = kHeight;
        spec.topLeft = {20, 10};
        spec.templateId = kDeviceDialog;
        window = std::make_unique<win32::Win32Window>(&host, spec, kScale, true);
        std::string error;
        ASSERT_TRUE(window->Create(&error)) << error;
        hwnd = window->Handle();
        host.window = window.get();
        window->ClientSize(&host.width, &host.height);
        host.pixels.resize(static_cast<size_t>(host.width) * host.height);
        for (int y = 0; y < host.height; ++y)
            for (int x = 0; x < host.width; ++x)
                host.pixels[Index(x, y)] = Pattern(x, y);
    }
    static uint32_t Pattern(int x, int y) {
        return ((x * 7) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 | ((x + y) & 0xFF);
    }
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * host.width + x; }
    void Run() { Win32Backend()->RunModalLoop(window.get()); }
    // What the window shows at its own pixel (x, y), 0x00RRGGBB.
    uint32_t Shown(int x, int y) {
        HDC dc = GetDC(hwnd);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(hwnd, dc);
        return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    // Each of the four pixels of the core's pixel (x, y) shows it.
    testing::AssertionResult ShowsBlock(int x, int y) {
        const uint32_t want = host.pixels[Index(x, y)];
        for (int dy = 0; dy < kScale; ++dy)
            for (int dx = 0; dx < kScale; ++dx)
                if (const uint32_t got = Shown(x * kScale + dx, y * kScale + dy); got != want)
                    return testing::AssertionFailure()
                           << std::hex << got << " at " << std::dec << x * kScale + dx << ","
                           << y * kScale + dy << " for " << std::hex << want << " of " << std::dec
                           << x << "," << y;
        return testing::AssertionSuccess();
    }
    std::vector<std::string> Presses() const {
        std::vector<std::string> out;
        for (const std::string& e : host.log)
            if (e.rfind("press", 0) == 0 || e.rfind("double", 0) == 0) out.push_back(e);
        return out;
    }

    RecordingHost host;
    std::unique_ptr<win32::Win32Window> window;
    HWND hwnd = nullptr;
};

TEST_F(Win32ScaleTest, TheWindowIsTheSpecsSizeTimesTheScaleWhateverTheDialogFont) {
    RECT client = {0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, kWidth * kScale);
    EXPECT_EQ(client.bottom, kHeight * kScale);
    EXPECT_EQ(host.width, kWidth);
    EXPECT_EQ(host.height, kHeight);
    EXPECT_EQ(window->Position().x, 20);
    EXPECT_EQ(window->Position().y, 10);
}

// Exposures reach the host as the core's pixels they touch; what it presents, painting or
// idle, shows as 2 x 2 blocks, none blended with its neighbours.
TEST_F(Win32ScaleTest, PicturesShowAsBlocksAndExposuresAsTheCoresPixels) {
    window->Show();
    UpdateWindow(hwnd);
    EXPECT_EQ(host.Exposures(), std::vector<std::string>{"exposed 400x300"});
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {37, 29}, {300, 200}, {399, 299}})
        EXPECT_TRUE(ShowsBlock(x, y));

    host.log.clear();
    RECT odd = {3, 3, 5, 6};  // the window's pixels: the core's 1 to 2 across, 1 to 2 down
    InvalidateRect(hwnd, &odd, FALSE);
    UpdateWindow(hwnd);
    EXPECT_EQ(host.Exposures(), std::vector<std::string>{"exposed 2x2"});

    host.log.clear();
    host.pixels[Index(1, 0)] = 0x123456;
    host.pixels[Index(399, 299)] = 0xABCDEF;
    host.invalid = true;
    host.endAfterPaint = true;
    Run();
    UpdateWindow(hwnd);
    EXPECT_TRUE(host.Exposures().empty()) << host.Exposures().front();
    EXPECT_TRUE(ShowsBlock(1, 0));
    EXPECT_TRUE(ShowsBlock(399, 299));
    EXPECT_TRUE(ShowsBlock(2, 0));
}

TEST_F(Win32ScaleTest, ShapesAreTheCoresRectanglesTimesTheScale) {
    const native::Rect outline[] = {{85, 10, 131, 11}, {39, 53, 40, 54}};
    window->SetShape(outline, 2);
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetWindowRgn(hwnd, rgn), COMPLEXREGION);
    std::vector<unsigned char> data(GetRegionData(rgn, 0, nullptr));
    auto* rd = reinterpret_cast<RGNDATA*>(data.data());
    GetRegionData(rgn, static_cast<DWORD>(data.size()), rd);
    DeleteObject(rgn);
    ASSERT_EQ(rd->rdh.nCount, 2u);
    const auto* r = reinterpret_cast<const RECT*>(rd->Buffer);
    EXPECT_EQ((std::vector<LONG>{r[0].left, r[0].top, r[0].right, r[0].bottom}),
              (std::vector<LONG>{170, 20, 262, 22}));
    EXPECT_EQ((std::vector<LONG>{r[1].left, r[1].top, r[1].right, r[1].bottom}),
              (std::vector<LONG>{78, 106, 80, 108}));
}

// Presses reach the host at the window's pixels, which the core divides; the double click is
// the system's rule in the core's pixels, so its rectangle grows with the window: 3 of the
// screen's pixels apart is one of the core's, 9 apart is past it, whatever the system said.
TEST_F(Win32ScaleTest, DoubleClicksAreFoundInTheCoresPixels) {
    window->Show();
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(206, 346));
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(209, 349));
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(209, 349));  // a new pair
    PostMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(218, 349));
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    Run();
    EXPECT_EQ(Presses(), (std::vector<std::string>{"press 206,346", "double 209,349",
                                                   "press 209,349", "press 218,349"}));
}

// Moved onto a monitor of another DPI, the window keeps its scale, size and place.
TEST_F(Win32ScaleTest, ADpiChangeLeavesTheWindowAsItIs) {
    window->Show();
    RECT before = {0, 0, 0, 0};
    GetWindowRect(hwnd, &before);
    SIZE asked = {1, 1};
    EXPECT_TRUE(
        SendMessageW(hwnd, win32::kWmGetDpiScaledSize, 96, reinterpret_cast<LPARAM>(&asked)));
    EXPECT_EQ(asked.cx, before.right - before.left);
    EXPECT_EQ(asked.cy, before.bottom - before.top);
    RECT suggested = {100, 100, 675, 440};
    SendMessageW(hwnd, win32::kWmDpiChanged, MAKEWPARAM(96, 96),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT after = {0, 0, 0, 0};
    GetWindowRect(hwnd, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    int width = 0, height = 0;
    window->ClientSize(&width, &height);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
}

}  // namespace
