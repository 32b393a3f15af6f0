/*
 * Writes a session to a text file as replay arguments. g_record holds the open file and the time
 * of the last press; a press first writes the pause since then, then its own line. A null file
 * means that nothing is being recorded, and nothing is written.
 */
#include "device/session_record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/window/timer_queue.h"

namespace {

// lcdshot's longest --wait: a longer pause is written as several.
constexpr uint64_t kMaxWaitMs = 24ull * 60 * 60 * 1000;

struct Record {
    std::FILE* file = nullptr;
    uint64_t last = 0;  // when the window started, or the last press
};
Record g_record;

void Line(const std::string& text) {
    if (!g_record.file) return;
    std::fputs(text.c_str(), g_record.file);
    std::fputc('\n', g_record.file);
    std::fflush(g_record.file);
}

// Splits a pause longer than kMaxWaitMs: 25 hours become --wait 86400000 and --wait 3600000. The
// loop runs at least once, so a pause of zero still writes --wait 0.
void WaitSinceLast() {
    const uint64_t now = native::SteadyMs();
    uint64_t ms = now - g_record.last;
    g_record.last = now;
    do {
        const uint64_t step = ms < kMaxWaitMs ? ms : kMaxWaitMs;
        Line("--wait " + std::to_string(step));
        ms -= step;
    } while (ms > 0);
}

}  // namespace

bool SessionRecordStart(const std::string& path, const std::string& application,
                        std::string* error) {
    // A recording still open gets its final wait and is closed before its file pointer is
    // replaced.
    SessionRecordEnd();
    g_record.file = std::fopen(path.c_str(), "w");
    if (!g_record.file) {
        *error = "cannot record the session to '" + path + "': " + std::strerror(errno);
        return false;
    }
    g_record.last = native::SteadyMs();
    Line("# A session of " + application + ", recorded with WRISTSIM_RECORD; replay it with");
    Line("# " + application + "-lcdshot @FILE (one argument and its value a line).");
    return true;
}

void SessionRecordWindowStarted() {
    // Restarts the clock, so that the time between opening the file and the window's start is not
    // replayed.
    g_record.last = native::SteadyMs();
}

void SessionRecordKey(const char* name) {
    if (!g_record.file) return;
    WaitSinceLast();
    Line(std::string("--key ") + name);
}

void SessionRecordClick(CPoint inWindow) {
    if (!g_record.file) return;
    WaitSinceLast();
    Line("--click " + std::to_string(inWindow.x) + "," + std::to_string(inWindow.y));
}

void SessionRecordEnd() {
    if (!g_record.file) return;
    WaitSinceLast();
    std::fclose(g_record.file);
    g_record.file = nullptr;
}
