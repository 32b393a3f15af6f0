// The platform's message box as the back end shows it, hidden while its modal loop runs: by
// another program (whose ShowWindow and SetWindowPos reach the box as the same messages as the
// box's own thread would send), and by the system with its owner.
// Needs a display (scripts/test-win runs Wine on a private X server).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/window/win32/win32_internal.h"
#include "tests/win/visible_box.h"

namespace {

// What a step does to the box, from a timer in the box's own modal loop.
using Step = void (*)(HWND box, HWND owner);

struct Script {
    const Step* steps = nullptr;
    int count = 0;
    int next = 0;
    HWND owner = nullptr;
    // The box's state after the steps that look at it.
    bool hiddenAfterFirst = false;
    bool thereAfterFirst = false;
    bool shownAfterSecond = false;
};
Script g_script;

HWND g_box = nullptr;

// Posted messages come before the next timer: a box still there at the step after the last
// one was not ended, and Cancel ends it so that the test sees it.
void CALLBACK RunStep(HWND, UINT, UINT_PTR timer, DWORD) {
    if (!g_box && !(g_box = VisibleBoxOfThisThread())) return;
    if (g_script.next < g_script.count) {
        g_script.steps[g_script.next++](g_box, g_script.owner);
        return;
    }
    KillTimer(nullptr, timer);
    if (IsWindow(g_box)) PostMessageW(g_box, WM_COMMAND, IDCANCEL, 0);
}

int ShowBox(const Step* steps, int count, HWND owner = nullptr) {
    g_script = Script{steps, count, 0, owner};
    g_box = nullptr;
    SetTimer(nullptr, 0, 50, RunStep);
    return win32::WatchedMessageBox(owner, L"Failed to launch help.", L"wristsim",
                                    MB_OK | MB_ICONEXCLAMATION);
}

TEST(Win32MessageBox, ItsOwnOkAndCancelEndItWithTheirAnswer) {
    const Step ok[] = {[](HWND box, HWND) { PostMessageW(box, WM_COMMAND, IDOK, 0); }};
    EXPECT_EQ(ShowBox(ok, 1), IDOK);
    EXPECT_EQ(ShowBox(nullptr, 0), IDCANCEL);
}

TEST(Win32MessageBox, HiddenByShowWindowItEndsAsByOk) {
    const Step hide[] = {[](HWND box, HWND) { ShowWindow(box, SW_HIDE); }};
    EXPECT_EQ(ShowBox(hide, 1), IDOK);
}

TEST(Win32MessageBox, HiddenBySetWindowPosItEndsAsByOk) {
    const Step hide[] = {[](HWND box, HWND) {
        SetWindowPos(box, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }};
    EXPECT_EQ(ShowBox(hide, 1), IDOK);
}

// As when the owner is minimised: the system hides the owner's boxes and shows them again.
TEST(Win32MessageBox, HiddenWithItsOwnerItStaysAndComesBack) {
    const HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPED | WS_VISIBLE, 10, 10,
                                       200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    const Step steps[] = {
        [](HWND box, HWND owner) {
            ShowOwnedPopups(owner, FALSE);
            g_script.hiddenAfterFirst = !IsWindowVisible(box);
        },
        [](HWND box, HWND owner) {
            g_script.thereAfterFirst = IsWindow(box);
            ShowOwnedPopups(owner, TRUE);
            g_script.shownAfterSecond = IsWindowVisible(box);
        },
    };
    EXPECT_EQ(ShowBox(steps, 2, owner), IDCANCEL);
    EXPECT_TRUE(g_script.hiddenAfterFirst);
    EXPECT_TRUE(g_script.thereAfterFirst);
    EXPECT_TRUE(g_script.shownAfterSecond);
    DestroyWindow(owner);
}

}  // namespace
