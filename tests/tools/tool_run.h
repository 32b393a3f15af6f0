// Running a command-line tool as its users do, with the faults they meet: a memory or file-size
// limit, extra environment, or the parent acting on the child's process id before the program
// starts (to prepare files named after it) or while it runs (to signal it). stdout and stderr
// are captured whole. The program starts with no signal blocked and SIGTERM, SIGINT and SIGHUP
// at their default actions, whatever this process inherited.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct ToolResult {
    int status = -1;  // the exit status; 128 + the signal's number when a signal ended it
    std::string out, err;
    // stderr's lines, without those a sanitizer runtime adds ("==pid==...").
    std::vector<std::string> ErrLines() const;
};

struct ToolLimit {
    int resource;  // RLIMIT_AS, RLIMIT_FSIZE...
    rlim_t value;
};

struct ToolOptions {
    std::vector<std::pair<std::string, std::string>> env;  // set on top of this process's own
    std::vector<ToolLimit> limits;
    // Runs in the parent while the child, already forked, waits to start the program.
    std::function<void(pid_t)> beforeStart;
    // Runs in the parent once the program has been let go, before it is waited for.
    std::function<void(pid_t)> whileRunning;
    // SIGXFSZ is ignored, so that a file-size limit gives the writer EFBIG as a full disk gives
    // ENOSPC; true leaves it at its default action, which ends the program.
    bool fileSizeSignal = false;
};

ToolResult RunTool(const std::vector<std::string>& argv, const ToolOptions& options = {});
// The words of a command line split at spaces (no quoting: for simple arguments).
std::vector<std::string> Words(const std::string& line);
