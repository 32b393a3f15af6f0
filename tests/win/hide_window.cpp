// Another Windows program hiding a window of the program under test, as any program may:
//   hide_window TITLE show   ShowWindow(SW_HIDE)
//   hide_window TITLE pos    SetWindowPos with SWP_HIDEWINDOW
// The window is the visible top-level one titled TITLE that has an owner (a dialog's box, not
// the device window of the same title). Status 0 once it is hidden, 1 with a line otherwise.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::wstring Wide(const char* text) {
    const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), n);
    out.resize(out.size() - 1);
    return out;
}

HWND OwnedWindowTitled(const std::wstring& title) {
    HWND found = nullptr;
    while ((found = FindWindowExW(nullptr, found, nullptr, title.c_str())) != nullptr)
        if (IsWindowVisible(found) && GetWindow(found, GW_OWNER)) return found;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const bool byPos = argc == 3 && std::strcmp(argv[2], "pos") == 0;
    if (argc != 3 || (!byPos && std::strcmp(argv[2], "show") != 0)) {
        std::fprintf(stderr, "usage: hide_window TITLE show|pos\n");
        return 1;
    }
    const HWND window = OwnedWindowTitled(Wide(argv[1]));
    if (!window) {
        std::fprintf(stderr, "hide_window: no owned window titled %s\n", argv[1]);
        return 1;
    }
    if (byPos) {
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        ShowWindow(window, SW_HIDE);
    }
    if (IsWindowVisible(window)) {
        std::fprintf(stderr, "hide_window: %s is still visible\n", argv[1]);
        return 1;
    }
    return 0;
}
