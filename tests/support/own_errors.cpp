/*
 * Keeps a mutex-guarded list of X connections and one process-wide Xlib error handler, installed
 * at the first OwnErrorsOf, that drops an error when its connection is listed and otherwise passes
 * it on.
 */
#include "tests/support/own_errors.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace xdesk {

namespace {

std::mutex g_mutex;
std::vector<Display*> g_own;
XErrorHandler g_previous = nullptr;

int IgnoreErrorsOnOwnConnections(Display* display, XErrorEvent* error) {
    {
        // The lock ends with this block, so the earlier handler runs without it and may itself
        // call the functions below.
        std::lock_guard<std::mutex> lock(g_mutex);
        if (std::find(g_own.begin(), g_own.end(), display) != g_own.end()) return 0;
    }
    return g_previous ? g_previous(display, error) : 0;
}

}  // namespace

void OwnErrorsOf(Display* display) {
    static std::once_flag installed;
    std::call_once(installed, [] { g_previous = XSetErrorHandler(IgnoreErrorsOnOwnConnections); });
    std::lock_guard<std::mutex> lock(g_mutex);
    g_own.push_back(display);
}

void DisownErrorsOf(Display* display) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // A connection owned twice is taken out completely by one call.
    g_own.erase(std::remove(g_own.begin(), g_own.end(), display), g_own.end());
}

}  // namespace xdesk
