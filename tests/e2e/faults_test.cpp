// Faults from outside: an environment that names a video driver showing nothing, signals at
// any moment (a display that never answers and the help box included), and a display that
// goes away under the running program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "tests/e2e/desks.h"

namespace e2e {
namespace {

constexpr std::chrono::seconds kPromptly{5};

// The simulator started with the environment given (on top of DISPLAY), its output in files.
class Program {
public:
    Program(const std::string& display, const std::vector<std::pair<std::string, std::string>>& env)
        : m_child([&] {
              Child::Options o;
              o.argv = {E2E_WRISTSIM};
              o.env.Set("DISPLAY", display).Unset("WAYLAND_DISPLAY");
              for (const auto& [name, value] : env)
                  o.env.Set(name, value);
              o.stdoutPath = m_dir.File("stdout");
              o.stderrPath = m_dir.File("stderr");
              return o;
          }()) {}

    pid_t Pid() const { return m_child.Pid(); }
    // Its window on the desk; 0 when it shows none (or ends first).
    unsigned long WaitForWindow(Desk& desk) {
        unsigned long window = 0;
        WaitUntil([&] { return !m_child.Running() || (window = desk.ClientOf(Pid())) != 0; });
        return window;
    }
    bool EndsWithin(std::chrono::milliseconds deadline) { return m_child.WaitForExit(deadline); }
    int Status() const { return m_child.Status(); }
    std::string Stderr() const { return ReadFile(m_dir.File("stderr")); }

private:
    TempDir m_dir;
    Child m_child;
};

class DriverTest : public testing::TestWithParam<const char*> {};

TEST_P(DriverTest, NoVideoDriverNamedInTheEnvironmentHidesTheWindow) {
    std::string error;
    Desk* desk = SharedDesk(&error);
    ASSERT_TRUE(desk) << error;
    Program program(desk->DisplayName(), {{"SDL_VIDEODRIVER", GetParam()}});
    const unsigned long window = program.WaitForWindow(*desk);
    ASSERT_NE(window, 0u) << "no window shown with SDL_VIDEODRIVER=" << GetParam() << "; "
                          << program.Stderr();
    ASSERT_TRUE(HasFocus(*desk, window));
    ASSERT_TRUE(desk->Key("Escape"));
    ASSERT_TRUE(program.EndsWithin(kPatience));
    EXPECT_TRUE(WIFEXITED(program.Status())) << DescribeStatus(program.Status());
}

INSTANTIATE_TEST_SUITE_P(Drivers, DriverTest, testing::Values("dummy", "offscreen"),
                         [](const auto& info) { return std::string(info.param); });

// A display number no server has: no socket, no lock file, no abstract socket.
std::string UnservedDisplay() {
    const std::string sockets = ReadFile("/proc/net/unix");
    for (int n = 2000; n < 3000; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (std::ifstream(socket) || std::ifstream("/tmp/.X" + std::to_string(n) + "-lock"))
            continue;
        if (sockets.find(socket + "\n") != std::string::npos) continue;
        return std::to_string(n);
    }
    return "";
}

// An X server that takes connections and never says a word.
class SilentServer {
public:
    SilentServer() {
        m_number = UnservedDisplay();
        if (m_number.empty()) return;
        m_path = "/tmp/.X11-unix/X" + m_number;
        mkdir("/tmp/.X11-unix", 01777);
        m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, m_path.c_str(), sizeof a.sun_path - 1);
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            listen(m_listener, 4) != 0)
            m_number.clear();
    }
    ~SilentServer() {
        if (m_client >= 0) close(m_client);
        if (m_listener >= 0) close(m_listener);
        if (!m_path.empty()) unlink(m_path.c_str());
    }
    bool Listening() const { return !m_number.empty(); }
    std::string Display() const { return ":" + m_number; }
    // Whether a client has connected (and now waits for an answer).
    bool Connected() {
        if (m_client < 0) m_client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        return m_client >= 0;
    }

private:
    std::string m_number, m_path;
    int m_listener = -1, m_client = -1;
};

struct Moment {
    const char* name;
    int signal;
    bool helpBox;  // else while it runs on the desk
};
void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.name;
}

testing::AssertionResult EndedBy(int status, int signal) {
    if ((WIFSIGNALED(status) && WTERMSIG(status) == signal) ||
        (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << DescribeStatus(status);
}

class SignalTest : public testing::TestWithParam<Moment> {};

TEST_P(SignalTest, EndsTheProgramPromptly) {
    std::string error;
    Desk* desk = SharedDesk(&error);
    ASSERT_TRUE(desk) << error;
    Program program(desk->DisplayName(), {});
    const unsigned long window = program.WaitForWindow(*desk);
    ASSERT_NE(window, 0u) << program.Stderr();
    if (GetParam().helpBox) {
        ASSERT_TRUE(HasFocus(*desk, window));
        ASSERT_TRUE(desk->Key("F1"));
        ASSERT_NE(desk->WaitForClientTitled("wristsim"), 0u) << "no help box";
    }
    kill(program.Pid(), GetParam().signal);
    ASSERT_TRUE(program.EndsWithin(kPromptly))
        << "still runs after " << strsignal(GetParam().signal);
    EXPECT_TRUE(EndedBy(program.Status(), GetParam().signal));
}

INSTANTIATE_TEST_SUITE_P(Moments, SignalTest,
                         testing::Values(Moment{"TermRunning", SIGTERM, false},
                                         Moment{"IntRunning", SIGINT, false},
                                         Moment{"TermUnderTheHelpBox", SIGTERM, true},
                                         Moment{"IntUnderTheHelpBox", SIGINT, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class SilentDisplayTest : public testing::TestWithParam<int> {};

TEST_P(SilentDisplayTest, ASignalEndsTheWaitForADisplayThatNeverAnswers) {
    SilentServer server;
    ASSERT_TRUE(server.Listening()) << "cannot listen as a display";
    Program program(server.Display(), {});
    ASSERT_TRUE(WaitUntil([&] { return server.Connected(); })) << "it never connected";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // waiting for the answer now
    kill(program.Pid(), GetParam());
    ASSERT_TRUE(program.EndsWithin(kPromptly)) << "still waits after " << strsignal(GetParam());
    EXPECT_TRUE(EndedBy(program.Status(), GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Signals, SilentDisplayTest, testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Int"; });

TEST(LostDisplay, EndsWithALineOfItsOwnAndAStatusThatIsNotNoDisplays) {
    Desk own;
    ASSERT_EQ(own.StartBare(), "");
    Program program(own.DisplayName(), {});
    ASSERT_NE(program.WaitForWindow(own), 0u) << program.Stderr();
    own.EndServer();
    ASSERT_TRUE(program.EndsWithin(kPatience));
    const int status = program.Status();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << DescribeStatus(status);
    EXPECT_EQ(program.Stderr(), "wristsim: lost the connection to the X display\n");
}

}  // namespace
}  // namespace e2e
