// The Win32 back end against a host of the test's own: the dialog the dialog manager makes
// from the template, what each message becomes for the host, the paint cycle, shapes and icons.
// Needs a display (scripts/test-win runs Wine on a private X server).
#include "platform/window/win32/win32_backend.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/win/recording_host.h"
#include "tests/win/visible_box.h"

namespace {

constexpr unsigned kDeviceDialog = 102;  // IDD_DEVICE_DIALOG of res/wristsim.rc

class Win32BackendTest : public testing::Test {
protected:
    void SetUp() override {
        native::WindowSpec spec;
        spec.width = 575;
        spec.height = 340;
        spec.topLeft = {40, 30};
        spec.templateId = kDeviceDialog;
        std::string error;
        window = Win32Backend()->CreateNativeWindow(&host, spec, &error);
        ASSERT_NE(window, nullptr) << error;
        host.window = window.get();
        window->ClientSize(&host.width, &host.height);
        host.pixels.resize(static_cast<size_t>(host.width) * host.height);
        for (int y = 0; y < host.height; ++y)
            for (int x = 0; x < host.width; ++x)
                host.pixels[static_cast<size_t>(y) * host.width + x] = Pattern(x, y);
        hwnd = FindHandle();
        ASSERT_NE(hwnd, nullptr);
    }
    static uint32_t Pattern(int x, int y) {
        return ((x * 7) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 | 0x40;
    }
    // The dialog is this thread's only window of the dialog class (other test programs may
    // have theirs on the same desktop).
    static HWND FindHandle() {
        HWND found = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND w, LPARAM out) {
                wchar_t cls[16] = {};
                GetClassNameW(w, cls, 16);
                if (std::wstring(cls) != L"#32770") return TRUE;
                *reinterpret_cast<HWND*>(out) = w;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }
    void Run() { Win32Backend()->RunModalLoop(window.get()); }
    // What the window shows at (x, y), 0x00RRGGBB.
    uint32_t Shown(int x, int y) {
        HDC dc = GetDC(hwnd);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(hwnd, dc);
        return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }

    RecordingHost host;
    std::unique_ptr<native::Window> window;
    HWND hwnd = nullptr;
};

TEST_F(Win32BackendTest, DialogManagerMakesTheTemplatesWindowHiddenWhereAsked) {
    wchar_t cls[16] = {};
    GetClassNameW(hwnd, cls, 16);
    EXPECT_EQ(std::wstring(cls), L"#32770");
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU));
    EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    // The size is the template's 383 x 209 dialog units in the dialog font of this system.
    RECT units = {0, 0, 383, 209};
    MapDialogRect(hwnd, &units);
    EXPECT_EQ(host.width, units.right);
    EXPECT_EQ(host.height, units.bottom);
    EXPECT_EQ(window->Position().x, 40);
    EXPECT_EQ(window->Position().y, 30);
    EXPECT_FALSE(window->IsVisible());
    window->SetPosition({100, 90});
    window->Show();
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->Position().x, 100);
    EXPECT_EQ(window->Position().y, 90);
}

TEST(Win32Backend, WithoutTheTemplateThereIsNoWindowAndAReason) {
    RecordingHost host;
    native::WindowSpec spec;
    spec.templateId = 999;
    std::string error;
    EXPECT_EQ(Win32Backend()->CreateNativeWindow(&host, spec, &error), nullptr);
    EXPECT_NE(error.find("template"), std::string::npos) << error;
}

// What the platform's box showed, read from inside its modal loop, which it then closes.
std::wstring g_boxText, g_boxCaption;

void CALLBACK ReadTheBoxAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND box = VisibleBoxOfThisThread();
    if (!box) return;
    KillTimer(nullptr, timer);
    wchar_t text[256] = {}, caption[64] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 256);  // the box's text is its static of id 0xFFFF
    GetWindowTextW(box, caption, 64);
    g_boxText = text;
    g_boxCaption = caption;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST(Win32Backend, ThePlatformsBoxShowsAnApplicationsHelpTextAndCaption) {
    SetTimer(nullptr, 0, 50, ReadTheBoxAndClose);
    ASSERT_TRUE(Win32Backend()->SystemMessageBox(
        "up, down: the alarm 10 minutes later, earlier\nside-upper: the alarm on or off", "Watch",
        false, nullptr));
    EXPECT_EQ(g_boxText,
              L"up, down: the alarm 10 minutes later, earlier\nside-upper: the alarm on or off");
    EXPECT_EQ(g_boxCaption, L"Watch");
}

TEST_F(Win32BackendTest, HitTestsAndCursorRequestsAreTheHostsAnswers) {
    host.hit = native::kHitCaption;
    EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(45, 300)), HTCAPTION);
    host.hit = native::kHitClient;
    EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(141, 99)), HTCLIENT);
    host.cursor = native::Cursor::SizeAll;
    EXPECT_TRUE(SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                             MAKELPARAM(HTCAPTION, WM_MOUSEMOVE)));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEALL));
    host.cursor = native::Cursor::Arrow;
    SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    // A cursor request about anything else (a disabled window's HTERROR) stays the system's.
    SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                 MAKELPARAM(static_cast<WORD>(HTERROR), WM_LBUTTONDOWN));
    EXPECT_EQ(host.log, (std::vector<std::string>{"hit 45,300", "hit 141,99", "cursor", "cursor"}));
}

// Posted as the system would queue them, and taken in order by the modal loop: the dialog
// manager turns Enter and Escape into commands, the press and the double click come as the
// dialog class has them, Alt+F4 is a close request.
TEST_F(Win32BackendTest, TheModalLoopHandsTheHostEachInputInOrder) {
    window->Show();
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(103, 173));
    PostMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(103, 173));
    PostMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(hwnd, WM_KEYDOWN, VK_F1, 0x003B0001);
    PostMessageW(hwnd, WM_KEYDOWN, VK_F1, 0x403B0001);  // held: a repeat
    PostMessageW(hwnd, WM_KEYDOWN, 'A', 0x001E0001);
    PostMessageW(hwnd, WM_SYSKEYDOWN, VK_F4, 0x203E0001);  // with Alt
    Run();
    const auto key = [](native::Key k, unsigned mods) {
        return "key " + std::to_string(static_cast<int>(k)) + "/" + std::to_string(mods);
    };
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"press 103,173", "double 103,173",
                                        key(native::Key::Return, 0), key(native::Key::Escape, 0),
                                        key(native::Key::F1, 0), key(native::Key::Other, 0),
                                        key(native::Key::Other, native::kAlt), "close"}));
}

// The platform's own timers reach the host, and a killed one no more.
TEST_F(Win32BackendTest, TimersReachTheHostUntilKilled) {
    window->Show();
    window->SetTimer(4, 15);
    window->SetTimer(5, 15);
    window->KillTimer(5);
    host.ticksToEnd = 3;
    Run();
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), std::string("timer 4")), 3);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), std::string("timer 5")), 0);
    window->KillTimer(4);
}

// What the host paints when the queue is empty reaches the screen with the next WM_PAINT,
// without a second paint; an exposure is the host's to paint, into the paint DC.
TEST_F(Win32BackendTest, IdlePaintsAreShownByTheNextWmPaintAndExposuresArePainted) {
    window->Show();
    UpdateWindow(hwnd);  // the exposure of being shown
    const std::string whole =
        "exposed " + std::to_string(host.width) + "x" + std::to_string(host.height);
    EXPECT_EQ(host.Exposures(), std::vector<std::string>{whole});
    ASSERT_EQ(host.paints, 1);
    host.log.clear();
    host.pixels[0] = 0x123456;
    host.invalid = true;
    host.endAfterPaint = true;
    Run();
    EXPECT_EQ(host.paints, 2);
    UpdateWindow(hwnd);
    EXPECT_EQ(host.paints, 2);
    EXPECT_TRUE(host.Exposures().empty()) << host.Exposures().front();
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {300, 200}, {host.width - 1, host.height - 1}})
        EXPECT_EQ(Shown(x, y), host.pixels[static_cast<size_t>(y) * host.width + x])
            << x << "," << y;

    host.pixels[1] = 0xABCDEF;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    EXPECT_EQ(host.paints, 3);
    EXPECT_EQ(host.Exposures(), std::vector<std::string>{whole});
    EXPECT_EQ(Shown(1, 0), 0xABCDEFu);
}

std::vector<RECT> RegionRects(HWND hwnd, int* kind) {
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    *kind = GetWindowRgn(hwnd, rgn);
    std::vector<RECT> rects;
    const DWORD size = GetRegionData(rgn, 0, nullptr);
    if (size) {
        std::vector<unsigned char> data(size);
        auto* rd = reinterpret_cast<RGNDATA*>(data.data());
        GetRegionData(rgn, size, rd);
        const auto* r = reinterpret_cast<const RECT*>(rd->Buffer);
        rects.assign(r, r + rd->rdh.nCount);
    }
    DeleteObject(rgn);
    return rects;
}

// Destroyed by anyone but the core (an owner's destruction takes its owned windows with it):
// the host hears of it once, and the window is asked nothing more.
TEST_F(Win32BackendTest, ADestructionFromOutsideReachesTheHost) {
    window->Show();
    DestroyWindow(hwnd);
    Run();
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "destroyed"), 1);
    EXPECT_FALSE(window->IsVisible());
}

TEST_F(Win32BackendTest, ShapesBecomeTheWindowRegionRectangleForRectangle) {
    const native::Rect outline[] = {
        {85, 10, 131, 11}, {75, 11, 142, 12}, {39, 53, 40, 54}, {41, 53, 42, 54}};
    window->SetShape(outline, 4);
    int kind = 0;
    std::vector<RECT> got = RegionRects(hwnd, &kind);
    EXPECT_EQ(kind, COMPLEXREGION);
    ASSERT_EQ(got.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(got[i].left, outline[i].left) << i;
        EXPECT_EQ(got[i].top, outline[i].top) << i;
        EXPECT_EQ(got[i].right, outline[i].right) << i;
        EXPECT_EQ(got[i].bottom, outline[i].bottom) << i;
    }
    const native::Rect zoomed{0, 0, 408, 256};
    window->SetShape(&zoomed, 1);
    got = RegionRects(hwnd, &kind);
    EXPECT_EQ(kind, SIMPLEREGION);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].right, 408);
    EXPECT_EQ(got[0].bottom, 256);
    window->SetShape(&zoomed, 0);
    RegionRects(hwnd, &kind);
    EXPECT_EQ(kind, NULLREGION) << "an empty shape shows nothing";
    window->SetShape(nullptr, 0);
    RegionRects(hwnd, &kind);
    EXPECT_EQ(kind, ERROR) << "no region: the whole rectangle";
}

TEST_F(Win32BackendTest, IconsAreTheWindowsAndTheDragIconWithTheirTransparency) {
    // 2 x 2: opaque red and green on the top row, transparent below.
    const uint32_t argb[] = {0xFFFF0000, 0xFF00FF00, 0x00FFFFFF, 0x00000000};
    window->SetIcon(native::Icon{argb, 2, 2}, false);
    window->SetIcon(native::Icon{argb, 2, 2}, true);
    const auto big = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0));
    ASSERT_NE(big, nullptr);
    EXPECT_NE(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(hwnd, WM_QUERYDRAGICON, 0, 0)), big);

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 2, 2);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT all = {0, 0, 2, 2};
    FillRect(dc, &all, blue);
    DrawIconEx(dc, 0, 0, big, 2, 2, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 255));
    SelectObject(dc, old);
    DeleteObject(blue);
    DeleteObject(bmp);
    DeleteDC(dc);
}

}  // namespace
