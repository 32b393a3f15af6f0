// The platform's message box, watched for another program hiding it: a box hidden behind the
// device's back would leave the device disabled with nothing on the screen to close, so such
// a hide is taken as its OK. Any program may hide any window (ShowWindow SW_HIDE, or
// SetWindowPos with SWP_HIDEWINDOW), and the system tells only the window itself, through the
// messages it sends to the window's own thread: so the box is subclassed as it is made.
#include "platform/window/win32/win32_internal.h"

namespace win32 {
namespace {

// The box of one MessageBox call, on the stack of that call.
struct BoxWatch {
    HHOOK hook = nullptr;
    HWND box = nullptr;
    WNDPROC original = nullptr;
    bool shown = false;
    // The box is ending of its own: its hide is part of that.
    bool ending = false;
    // The system is hiding it with its owner (minimised), and shows it again with it.
    bool hiddenWithOwner = false;
};

// The call under way on this thread, until its box is made; the box then keeps its own.
thread_local BoxWatch* t_making = nullptr;
constexpr wchar_t kWatchProp[] = L"wristsim.BoxWatch";

bool Flagged(UINT message, LPARAM lParam, UINT flag) {
    return message == WM_WINDOWPOSCHANGED &&
           (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & flag);
}

// A hide the box did not ask for, nor the system with its owner: another program's.
bool HiddenByAnother(const BoxWatch& watch, UINT message, LPARAM lParam) {
    return watch.shown && !watch.ending && !watch.hiddenWithOwner &&
           Flagged(message, lParam, SWP_HIDEWINDOW);
}

LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    BoxWatch& watch = *static_cast<BoxWatch*>(GetPropW(hwnd, kWatchProp));
    const WNDPROC original = watch.original;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(hwnd, kWatchProp);
        return CallWindowProcW(original, hwnd, message, wParam, lParam);
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
        watch.ending = true;
    // A WM_SHOWWINDOW with a reason in lParam is the system's, for the owner: its default
    // handling hides or shows the box there and then.
    const bool forOwner = message == WM_SHOWWINDOW && lParam != 0;
    if (forOwner) watch.hiddenWithOwner = !wParam;
    const LRESULT result = CallWindowProcW(original, hwnd, message, wParam, lParam);
    if (forOwner) watch.hiddenWithOwner = false;
    if (Flagged(message, lParam, SWP_SHOWWINDOW)) watch.shown = true;
    if (HiddenByAnother(watch, message, lParam)) {
        watch.ending = true;
        PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    return result;
}

bool IsDialogClass(HWND hwnd) {
    wchar_t name[16] = {};
    return GetClassNameW(hwnd, name, 16) > 0 && lstrcmpW(name, L"#32770") == 0;
}

// The first top-level dialog this thread makes during the call is the box; its controls are
// children.
LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam) {
    BoxWatch* watch = t_making;
    if (code == HCBT_CREATEWND && watch && !watch->box) {
        const HWND hwnd = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        if (!(cs->style & WS_CHILD) && IsDialogClass(hwnd) && SetPropW(hwnd, kWatchProp, watch)) {
            watch->box = hwnd;
            watch->original = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BoxProc)));
            // Nothing else the call makes is of interest.
            if (UnhookWindowsHookEx(watch->hook)) watch->hook = nullptr;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

int WatchedMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
    BoxWatch watch;
    BoxWatch* const outer = t_making;
    t_making = &watch;
    watch.hook = SetWindowsHookExW(WH_CBT, WatchCreation, nullptr, GetCurrentThreadId());
    const int result = MessageBoxW(owner, text, caption, type);
    if (watch.hook) UnhookWindowsHookEx(watch.hook);
    t_making = outer;
    return result;
}

}  // namespace win32
