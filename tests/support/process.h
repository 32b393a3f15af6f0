// Child processes for tests that run programs (an X server, a window manager, the program
// under test), and patient waiting.
//
// A Child runs a program in a process group of its own, with its output in files, so that it
// and whatever it starts can be ended together. Destroying a Child that still runs ends its
// group (SIGTERM, then SIGKILL) and reaps it: a failing test leaves no process behind.
//
// WaitUntil polls a condition until it holds or a deadline passes. The deadline only stops a
// broken run from hanging; a sanitized program can take seconds to start, so it is generous,
// and a passing run returns as soon as the condition holds.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace xdesk {

constexpr std::chrono::milliseconds kPatience{30000};

bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = kPatience);

// The strings' C pointers, ending with a null one, as execve takes its argv and envp; they
// point into `strings`, which must outlive them.
std::vector<char*> CStrings(std::vector<std::string>& strings);

// The environment to give a child: this process's own, with some names set or removed.
class Environment {
public:
    Environment& Set(const std::string& name, const std::string& value);
    Environment& Unset(const std::string& name);
    std::vector<std::string> Entries() const;

private:
    std::vector<std::pair<std::string, std::string>> m_set;
    std::vector<std::string> m_unset;
};

// A private directory that is removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::string& content);

class Child {
public:
    struct Options {
        std::vector<std::string> argv;
        Environment env;
        std::string stdoutPath = "/dev/null";
        std::string stderrPath = "/dev/null";
        int keepFd = -1;  // a descriptor the child inherits (-displayfd)
    };

    Child() = default;
    explicit Child(const Options& options);  // Started() tells whether the fork went well
    ~Child() { Stop(); }
    Child(Child&& other) noexcept;
    Child& operator=(Child&& other) noexcept;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    bool Running();  // reaps it when it has ended
    // Waits for the end on its own; false when it still runs after the deadline.
    bool WaitForExit(std::chrono::milliseconds deadline = kPatience);
    // The wait status once ended (see WaitForExit).
    int Status() const { return m_status; }
    bool Ended() const { return m_ended; }
    // Ends the process group and reaps the child.
    void Stop();
    // Sends the signal to the child alone; false when it has ended.
    bool Signal(int signal);

private:
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_status = 0;
};

// Runs a program to its end, output to files; the wait status, or -1 when it hangs.
int RunToEnd(const Child::Options& options, std::chrono::milliseconds deadline = kPatience);

// A readable account of a wait status: "exit status 1", "killed by signal 11".
std::string DescribeStatus(int status);

}  // namespace xdesk
