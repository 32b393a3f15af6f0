// The core's system interface on POSIX: the executable's path from /proc/self/exe, and help
// through the desktop's viewer.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/system/help_posix.h"
#include "platform/system/system.h"

extern char** environ;

namespace {

std::string g_viewer = "xdg-open";
std::vector<pid_t> g_viewers;  // started and not yet reaped

void ReapFinishedViewers() {
    std::vector<pid_t> running;
    for (pid_t pid : g_viewers)
        if (waitpid(pid, nullptr, WNOHANG) == 0) running.push_back(pid);
    g_viewers.swap(running);
}

}  // namespace

std::string ExecutablePath() {
    std::vector<char> buf(4096);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return std::string();
        if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), n);
        if (buf.size() >= (1u << 20)) return std::string();
        buf.resize(buf.size() * 2);
    }
}

std::string HelpUri(const std::string& path, uint32_t context) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '.' || c == '_' || c == '~' ||
                           c == '-';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    char fragment[16];
    std::snprintf(fragment, sizeof fragment, "#0x%X", static_cast<unsigned>(context));
    return uri + fragment;
}

pid_t SpawnViewer(const char* program, const std::string& argument) {
    std::string prog = program;
    std::string arg = argument;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = -1;
    // glibc's posix_spawnp reports a failed exec as its result, so a missing viewer is seen
    // here and not only as the child's exit status.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return -1;
    return pid;
}

bool OpenHelpWithViewer(const std::string& helpFile, unsigned command, uint32_t context) {
    ReapFinishedViewers();
    struct stat st;
    if (helpFile.empty() || stat(helpFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    (void)command;  // HELP_CONTEXT is the only command asked for
    pid_t pid = SpawnViewer(g_viewer.c_str(), HelpUri(helpFile, context));
    if (pid < 0) return false;
    g_viewers.push_back(pid);
    return true;
}

void SetHelpViewerForTesting(const char* program) {
    g_viewer = program ? program : "xdg-open";
}
