/*
 * Runs a program in a forked child and collects its exit status and output. The child waits on a
 * pipe until the parent has run beforeStart and sends one byte; it then sets limits and signals,
 * redirects its output and executes the program. Output goes to unlinked temporary files, which
 * cannot fill up and block the child as a pipe could while whileRunning runs.
 */
#include "tests/tools/tool_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/process.h"

namespace {

std::string Slurp(int fd) {
    std::string s;
    char buf[4096];
    // The child wrote through the same open file, so the shared offset stands at the end of its
    // output.
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        s.append(buf, static_cast<size_t>(n));
    close(fd);
    return s;
}

int TempFile() {
    char name[] = "/tmp/tool-run-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) unlink(name);
    return fd;
}

}  // namespace

std::vector<std::string> ToolResult::ErrLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("==", 0) != 0) lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

ToolResult RunTool(const std::vector<std::string>& argv, const ToolOptions& options) {
    xdesk::Environment environment;
    for (const auto& [name, value] : options.env)
        environment.Set(name, value);
    // Built before the fork, because allocating memory in the child is not async-signal-safe.
    std::vector<std::string> args = argv, env = environment.Entries();
    std::vector<char*> argp = xdesk::CStrings(args), envp = xdesk::CStrings(env);
    const int out = TempFile(), err = TempFile();
    int go[2];
    ToolResult result;
    if (out < 0 || err < 0 || pipe(go) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        close(go[1]);
        char c;
        // Closing the child's copy of the write end lets this read see end of file, and exit 126,
        // if the parent goes away.
        if (read(go[0], &c, 1) != 1) _exit(126);
        for (const ToolLimit& l : options.limits) {
            rlimit r{l.value, l.value};
            if (setrlimit(l.resource, &r) != 0) _exit(126);
        }
        signal(SIGXFSZ, options.fileSizeSignal ? SIG_DFL : SIG_IGN);
        for (int s : {SIGTERM, SIGINT, SIGHUP})
            signal(s, SIG_DFL);
        // A signal mask survives both fork and execve.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(out, 1);
        dup2(err, 2);
        execve(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    close(go[0]);
    if (pid > 0 && options.beforeStart) options.beforeStart(pid);
    // A child that cannot be released is killed, so that waitpid returns.
    if (pid > 0 && write(go[1], "g", 1) != 1) kill(pid, SIGKILL);
    close(go[1]);
    if (pid > 0 && options.whileRunning) options.whileRunning(pid);
    int raw = 0;
    // A program ended by SIGKILL, signal 9, gives 137.
    if (pid > 0 && waitpid(pid, &raw, 0) == pid)
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    result.out = Slurp(out);
    result.err = Slurp(err);
    return result;
}
