// The platform's message box that this thread shows, for tests that read or work it from inside
// its modal loop (a timer of the thread's own): the visible top-level dialog of the thread, or
// nullptr while there is none.
#pragma once

#include <windows.h>

#include <string>

inline HWND VisibleBoxOfThisThread() {
    HWND box = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM out) {
            wchar_t cls[16] = {};
            GetClassNameW(w, cls, 16);
            if (std::wstring(cls) != L"#32770" || !IsWindowVisible(w)) return TRUE;
            *reinterpret_cast<HWND*>(out) = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&box));
    return box;
}
