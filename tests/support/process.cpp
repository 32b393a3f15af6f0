/*
 * Starts programs with fork and exec, follows them by polling and ends them by process group, with
 * helpers for their environment, files and wait statuses. Child prepares its arguments before the
 * fork, and Exec redirects the descriptors in the new process. Running is the one place that
 * reaps; WaitForExit, Stop and Signal go through it, so a status is collected once and kept. m_pid
 * stays set after the child has ended, because Stop still needs it to reach the rest of the group.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace xdesk {

namespace {

constexpr std::chrono::milliseconds kPollInterval{20};
constexpr std::chrono::milliseconds kTermGrace{5000};

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void Exec(char** argv, char** envp, const char* out, const char* err, int keepFd) {
    setpgid(0, 0);
    // As a shell starts a program in the foreground, whatever this process ignores.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    const int in = open("/dev/null", O_RDONLY);
    const int o = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be written twice.
    if (in < 0 || o < 0 || e < 0) _exit(126);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    // Nothing of the test's own (its X connections above all) reaches the child.
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd) close(fd);
    // Returns only on failure; 127 is also what a shell reports for a command it cannot find.
    execvpe(argv[0], argv, envp);
    _exit(127);
}

}  // namespace

// Changing the strings or growing the vector afterwards can leave these pointers dangling.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        // Tested before the clock, so the condition is tried at least once even with a deadline of
        // zero.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

Environment& Environment::Set(const std::string& name, const std::string& value) {
    m_set.emplace_back(name, value);
    return *this;
}

Environment& Environment::Unset(const std::string& name) {
    m_unset.push_back(name);
    return *this;
}

// Unset filters only inherited entries, so a name both set and unset ends up set.
std::vector<std::string> Environment::Entries() const {
    std::vector<std::string> out;
    auto changed = [&](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('='));
        for (const auto& s : m_set)
            if (s.first == name) return true;
        for (const auto& u : m_unset)
            if (u == name) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!changed(*e)) out.emplace_back(*e);
    for (const auto& s : m_set)
        out.push_back(s.first + "=" + s.second);
    return out;
}

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/wristsim-test-XXXXXX";
    // mkdtemp fills in the X's in place; on failure m_path stays empty and the destructor removes
    // nothing.
    if (mkdtemp(pattern.data())) m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    return static_cast<bool>(out);
}

Child::Child(const Options& options) {
    // Copies and pointer arrays are made before the fork, so that the child need not allocate
    // memory.
    std::vector<std::string> argv = options.argv;
    std::vector<std::string> env = options.env.Entries();
    std::vector<char*> argp = CStrings(argv), envp = CStrings(env);
    m_pid = fork();
    if (m_pid == 0)
        Exec(argp.data(), envp.data(), options.stdoutPath.c_str(), options.stderrPath.c_str(),
             options.keepFd);
    // Also set here, so that the group exists whichever of the two runs first.
    if (m_pid > 0) setpgid(m_pid, m_pid);
}

Child::Child(Child&& other) noexcept {
    *this = std::move(other);
}

Child& Child::operator=(Child&& other) noexcept {
    if (this != &other) {
        Stop();
        m_pid = other.m_pid;
        m_ended = other.m_ended;
        m_status = other.m_status;
        // The source gives up the process, or its destructor would end the group now owned here.
        other.m_pid = -1;
    }
    return *this;
}

bool Child::Running() {
    if (m_pid <= 0 || m_ended) return false;
    int status = 0;
    const pid_t r = waitpid(m_pid, &status, WNOHANG);
    // waitpid gives 0 while the child runs. An error counts as ended too, so that waiting for a
    // child that cannot be waited for does not go on.
    if (r == m_pid || r < 0) {
        m_ended = true;
        m_status = status;
    }
    return !m_ended;
}

bool Child::WaitForExit(std::chrono::milliseconds deadline) {
    return WaitUntil([&] { return !Running(); }, deadline);
}

void Child::Stop() {
    if (m_pid <= 0) return;
    // The group outlives its leader when the leader started others; end them all.
    kill(-m_pid, SIGTERM);
    if (!WaitForExit(kTermGrace)) {
        kill(-m_pid, SIGKILL);
        while (Running())
            std::this_thread::sleep_for(kPollInterval);
    }
    // The leader may have ended on SIGTERM while others in its group ignored it.
    kill(-m_pid, SIGKILL);
    m_pid = -1;
}

bool Child::Signal(int signal) {
    // Running comes first: it rules out a pid of -1, which kill would take as every process, and
    // one already reaped, which may belong to another program.
    return Running() && kill(m_pid, signal) == 0;
}

int RunToEnd(const Child::Options& options, std::chrono::milliseconds deadline) {
    Child child(options);
    if (!child.Started()) return -1;
    // On either path the destructor then ends whatever is left of the group.
    return child.WaitForExit(deadline) ? child.Status() : -1;
}

// On Linux 256 reads "exit status 1" and 11 "killed by signal 11"; the -1 of RunToEnd is neither
// and reads "wait status -1".
std::string DescribeStatus(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    return "wait status " + std::to_string(status);
}

}  // namespace xdesk
