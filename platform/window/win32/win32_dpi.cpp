// The DPI calls are looked up at run time, not imported: the program runs on systems that
// have none of them, and needs no DLL beyond kernel32, user32, gdi32 and msvcrt.
#include "platform/window/win32/win32_dpi.h"

#include <windows.h>

namespace win32 {
namespace {

// DPI_AWARENESS_CONTEXT values and PROCESS_DPI_AWARENESS, which older headers lack.
const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
const HANDLE kPerMonitorAware = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));
constexpr int kProcessPerMonitorDpiAware = 2;
constexpr int kMdtEffectiveDpi = 0;

using SetContextFn = BOOL(WINAPI*)(HANDLE);
using SetAwarenessFn = HRESULT(WINAPI*)(int);
using SetAwareFn = BOOL(WINAPI*)();
using DpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using DpiForSystemFn = UINT(WINAPI*)();

// A function of a module by name, nullptr where the module or the function is missing.
template <class Fn>
Fn Lookup(HMODULE module, const char* name) {
    FARPROC proc = module ? GetProcAddress(module, name) : nullptr;
    // Through the one function type that converts to any other without a warning.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}

HMODULE User32() {
    return GetModuleHandleW(L"user32.dll");
}

// Loaded once and kept: the calls are needed until the end.
HMODULE Shcore() {
    static const HMODULE module = LoadLibraryW(L"shcore.dll");
    return module;
}

DpiAwareness Declare() {
    if (auto set = Lookup<SetContextFn>(User32(), "SetProcessDpiAwarenessContext"))
        if (set(kPerMonitorAwareV2) || set(kPerMonitorAware)) return DpiAwareness::PerMonitor;
    if (auto set = Lookup<SetAwarenessFn>(Shcore(), "SetProcessDpiAwareness")) {
        // Denied: the awareness was declared already (by a manifest), which is what we want.
        const HRESULT hr = set(kProcessPerMonitorDpiAware);
        if (SUCCEEDED(hr) || hr == E_ACCESSDENIED) return DpiAwareness::PerMonitor;
    }
    if (auto set = Lookup<SetAwareFn>(User32(), "SetProcessDPIAware"))
        if (set()) return DpiAwareness::System;
    return DpiAwareness::Unaware;
}

// The reading where it gives a scale, else 0.
long Usable(long dpi) {
    return ScaleOfDpi(dpi) ? dpi : 0;
}

long SystemDpi() {
    if (auto get = Lookup<DpiForSystemFn>(User32(), "GetDpiForSystem"))
        if (const long dpi = Usable(static_cast<long>(get()))) return dpi;
    HDC screen = GetDC(nullptr);
    if (!screen) return 0;
    const long dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return Usable(dpi);
}

long PrimaryMonitorsOwnDpi() {
    auto get = Lookup<DpiForMonitorFn>(Shcore(), "GetDpiForMonitor");
    HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    UINT x = 0, y = 0;
    // Some systems answer S_OK and leave the numbers 0: that is no answer either.
    if (!get || !primary || FAILED(get(primary, kMdtEffectiveDpi, &x, &y))) return 0;
    return Usable(static_cast<long>(x));
}

}  // namespace

int ScaleOfDpi(long dpi) {
    if (dpi <= 0 || dpi >= (kMaxScale * 96L) + 48) return 0;
    const int s = static_cast<int>((dpi + 48) / 96);
    return s < 1 ? 1 : s;
}

DpiAwareness DeclareDpiAwareness() {
    static const DpiAwareness declared = Declare();
    return declared;
}

long PrimaryMonitorDpi(DpiAwareness awareness) {
    long dpi = 0;
    if (awareness == DpiAwareness::PerMonitor) dpi = PrimaryMonitorsOwnDpi();
    if (!dpi && awareness != DpiAwareness::Unaware) dpi = SystemDpi();
    return dpi;
}

}  // namespace win32
