#include "device/the_app.h"

// Weak, so that a program without an application links and is told at its start. PE has no
// undefined weak symbols: there the link fails, naming g_lcdApp from this one place.
#ifndef _WIN32
#pragma weak g_lcdApp
#endif

namespace {

const LcdApp kNoApp{};

}  // namespace

bool LcdAppDefined() {
#ifdef _WIN32
    return true;
#else
    return &g_lcdApp != nullptr;
#endif
}

const LcdApp& TheLcdApp() {
    return LcdAppDefined() ? g_lcdApp : kNoApp;
}

std::string LcdAppProblem() {
    if (!LcdAppDefined())
        return "the program has no g_lcdApp: define `extern const LcdApp g_lcdApp = {...};` "
               "once in the application's sources (declared in <wristsim/lcd_app.h>)";
    const LcdApp& app = g_lcdApp;
    if (app.tick && (app.tickMs < kMinTickMs || app.tickMs > kMaxTickMs))
        return "g_lcdApp.tickMs is " + std::to_string(app.tickMs) + ": a tick's period is " +
               std::to_string(kMinTickMs) + " to " + std::to_string(kMaxTickMs) + " milliseconds";
    return std::string();
}

uint32_t MsToNextMultiple(uint64_t todMs, unsigned periodMs) {
    return static_cast<uint32_t>(periodMs - todMs % periodMs);
}
