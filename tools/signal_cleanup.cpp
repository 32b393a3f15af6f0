/*
 * Keeps the registered paths in fixed static slots, which the handler can walk without allocating
 * or locking. The first registration saves the previous actions and installs the handler; removing
 * the last puts them back. SignalsHeld blocks the same signals around those changes, so the
 * handler never sees a half-written slot.
 */
#include "tools/signal_cleanup.h"

#if defined(_WIN32) || defined(__EMSCRIPTEN__)

SignalsHeld::SignalsHeld() {}
SignalsHeld::~SignalsHeld() {}
bool RegisterPartialFile(const char*) {
    return true;
}
void UnregisterPartialFile(const char*) {}

#else

#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGXFSZ};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// Written only with the signals held, read by the handler.
char g_paths[kMaxPartialFiles][PATH_MAX];
int g_registered = 0;
struct sigaction g_before[kSignalCount];
// False for a signal found ignored, which Install and Uninstall then leave alone.
bool g_ours[kSignalCount];

int g_holds = 0;
sigset_t g_maskBefore;

sigset_t TheSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSignals)
        sigaddset(&set, s);
    return set;
}

void OnEndingSignal(int signal) {
    for (const char* path : g_paths)
        if (path[0]) unlink(path);
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == signal) sigaction(signal, &g_before[i], nullptr);
    // Held while this handler runs: delivered, with the action before, as it returns.
    raise(signal);
}

void Install() {
    for (int i = 0; i < kSignalCount; ++i) {
        sigaction(kSignals[i], nullptr, &g_before[i]);
        g_ours[i] = g_before[i].sa_handler != SIG_IGN;
        if (!g_ours[i]) continue;
        struct sigaction action = {};
        action.sa_handler = OnEndingSignal;
        // Blocks all of kSignals during the handler, so a second one cannot interrupt the removal.
        action.sa_mask = TheSignals();
        sigaction(kSignals[i], &action, nullptr);
    }
}

void Uninstall() {
    for (int i = 0; i < kSignalCount; ++i)
        if (g_ours[i]) sigaction(kSignals[i], &g_before[i], nullptr);
}

}  // namespace

SignalsHeld::SignalsHeld() {
    // Holds nest, as when FileReplacement::Open fails and calls Discard: the count goes 1, 2, 1.
    // Saving the mask again at 2 would record the signals as already blocked, and they would stay
    // so.
    if (g_holds++ > 0) return;
    const sigset_t set = TheSignals();
    sigprocmask(SIG_BLOCK, &set, &g_maskBefore);
}

SignalsHeld::~SignalsHeld() {
    if (--g_holds == 0) sigprocmask(SIG_SETMASK, &g_maskBefore, nullptr);
}

bool RegisterPartialFile(const char* path) {
    const size_t length = std::strlen(path);
    // An empty path is refused because an empty first byte marks a free slot; a length of PATH_MAX
    // would leave no room for the terminator.
    if (length == 0 || length >= PATH_MAX || g_registered == kMaxPartialFiles) return false;
    for (char* slot : g_paths) {
        if (slot[0]) continue;
        if (g_registered++ == 0) Install();
        std::memcpy(slot, path, length + 1);
        return true;
    }
    return false;
}

void UnregisterPartialFile(const char* path) {
    for (char* slot : g_paths) {
        // A path that was never registered matches no slot and leaves the count unchanged, so
        // Discard may pass one after a refused registration.
        if (!slot[0] || std::strcmp(slot, path) != 0) continue;
        slot[0] = '\0';
        if (--g_registered == 0) Uninstall();
        return;
    }
}

#endif
