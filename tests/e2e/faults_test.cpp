// Faults from outside the simulator: the display lost while it runs, SIGTERM or SIGINT at
// any moment, even while it waits for a display that never answers, and an environment that
// names a video driver.
#include <dirent.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "tests/e2e/simulator.h"

namespace e2e {
namespace {

// A signal ends the program as a close request would (status 0, nothing printed), or as the
// signal's default does.
testing::AssertionResult EndedBy(Simulator& sim, int signal) {
    if (!sim.WaitForExit()) return testing::AssertionFailure() << "still runs after the signal";
    const int status = sim.Status();
    if (WIFSIGNALED(status) && WTERMSIG(status) == signal) return testing::AssertionSuccess();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return sim.EndedCleanly();
    return testing::AssertionFailure()
           << "ended with " << DescribeStatus(status) << "; stderr: " << sim.Stderr();
}

class LostDisplayTest : public testing::TestWithParam<BackendCase> {};

TEST_P(LostDisplayTest, OneLineAndAStatusOfItsOwn) {
    const BackendCase& backend = GetParam();
    if (backend.lostDisplayStatus == 0)
        GTEST_SKIP() << "the platform ends the program its own way when the display goes";
    Desk desk;
    ASSERT_EQ(backend.windowManager ? desk.Start() : desk.StartBare(), "");
    Simulator sim(desk, backend);
    ASSERT_TRUE(sim.WaitForWindow());
    desk.StopServer();
    ASSERT_TRUE(sim.WaitForExit());
    const int status = sim.Status();
    // Not 1, which says there was no display at the start.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == backend.lostDisplayStatus)
        << DescribeStatus(status);
    const std::string err = sim.Stderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind(backend.AppName() + ": ", 0), 0u) << err;
    EXPECT_EQ(sim.Stdout(), "");
}

INSTANTIATE_TEST_SUITE_P(Backends, LostDisplayTest, testing::ValuesIn(Backends()), BackendName());

class ClosedDescriptorsTest : public testing::TestWithParam<BackendCase> {};

// Started with stdin, stdout and stderr closed, then sent a stray SIGPIPE and its display
// lost: the program takes none of the three numbers for its connection, so that its one line
// goes nowhere rather than into the dead socket, and it ends with the lost display's status.
TEST_P(ClosedDescriptorsTest, TheLostDisplayStillEndsItWithItsStatus) {
    const BackendCase& backend = GetParam();
    if (backend.lostDisplayStatus == 0 || backend.launcher)
        GTEST_SKIP() << "the platform ends the program its own way when the display goes";
    Desk desk;
    ASSERT_EQ(desk.StartBare(), "");
    Child::Options o;
    o.argv = {"/bin/sh", "-c", "exec \"$0\" <&- >&- 2>&-", backend.program};
    o.env = backend.Env();
    o.env.Set("DISPLAY", desk.DisplayName()).Unset("WAYLAND_DISPLAY");
    Child child(o);
    unsigned long window = 0;
    WaitUntil([&] { return !child.Running() || (window = desk.ClientOf(child.Pid())) != 0; });
    ASSERT_NE(window, 0u) << "no window; " << DescribeStatus(child.Status());
    ASSERT_TRUE(child.Signal(SIGPIPE));
    desk.StopServer();
    ASSERT_TRUE(child.WaitForExit());
    const int status = child.Status();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == backend.lostDisplayStatus)
        << DescribeStatus(status);
}

INSTANTIATE_TEST_SUITE_P(Programs, ClosedDescriptorsTest, testing::ValuesIn(Programs()),
                         BackendName());

struct SignalCase {
    const char* name;
    int signal;
    bool helpBoxUp;
    bool needsWindowManager = false;
};
void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<SignalCase> kSignals = {
    {"TermIdle", SIGTERM, false},
    {"IntIdle", SIGINT, false},
    {"TermWithTheHelpBoxUp", SIGTERM, true},
    {"IntWithTheHelpBoxUp", SIGINT, true},
};

// Why the signal cannot end this back end's program, or nullptr.
const char* NoEndBy(const BackendCase& backend, int signal) {
    if (!backend.endsOnSignalsAtAnyMoment) return "it ends on signals only at some moments";
    return signal == SIGINT ? backend.ignoresInterrupt : nullptr;
}

class SignalTest : public SimulatorCaseTest<SignalCase> {
protected:
    void SetUp() override {
        if (const char* why = NoEndBy(Backend(), TheCase().signal)) GTEST_SKIP() << why;
        SimulatorCaseTest<SignalCase>::SetUp();
    }
};

TEST_P(SignalTest, EndsTheProgram) {
    const SignalCase& c = TheCase();
    if (c.helpBoxUp) {
        ASSERT_TRUE(HasFocus(*desk, sim->Window()));
        ASSERT_TRUE(desk->Key("F1"));
        ASSERT_NE(desk->WaitForClientTitled(Backend().AppName()), 0u) << "no help box";
    }
    ASSERT_TRUE(sim->Signal(c.signal));
    EXPECT_TRUE(EndedBy(*sim, c.signal));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest, testing::ValuesIn(Pairs(kSignals)), BackendName());

// A server that takes the connection and never says a word: the program waits in its
// connecting, where a signal must still end it.
class SilentServer {
public:
    // Takes the first display number nobody serves. Tests run in parallel, so the number is
    // only ours once the bind has succeeded: a number another test bound first is passed over.
    SilentServer() {
        for (int attempt = 0; attempt < 50 && !m_listening; ++attempt) {
            const std::string display = UnservedDisplay(2000 + attempt);
            if (display.empty()) return;
            if (m_fd >= 0) close(m_fd);
            m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            // The abstract socket, which X clients on Linux try first: no file to leave behind.
            const std::string name = "/tmp/.X11-unix/X" + display.substr(1);
            std::memcpy(a.sun_path + 1, name.data(), name.size());
            const socklen_t length = offsetof(sockaddr_un, sun_path) + 1 + name.size();
            m_listening = m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&a), length) == 0 &&
                          listen(m_fd, 4) == 0;
            if (m_listening) m_display = display;
        }
    }
    ~SilentServer() {
        if (m_client >= 0) close(m_client);
        if (m_fd >= 0) close(m_fd);
    }
    bool Listening() const { return m_listening; }
    const std::string& Display() const { return m_display; }
    // Waits for the program to connect, and keeps the connection without answering.
    bool Accept() {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(kPatience.count())) != 1) return false;
        m_client = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        return m_client >= 0;
    }
    // Takes the connection and its setup request, and refuses it with the reason, as a
    // server does whose client limit is reached.
    bool Refuse(const std::string& reason) {
        if (!Accept()) return false;
        char request[512];
        pollfd p{m_client, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(kPatience.count())) != 1 ||
            read(m_client, request, sizeof request) <= 0)
            return false;
        // Failed, the reason's length, protocol 11.0, the length of what follows in words.
        const size_t words = (reason.size() + 3) / 4;
        std::string reply{0, static_cast<char>(reason.size()), 11, 0, 0,
                          0, static_cast<char>(words),         0};
        reply += reason;
        reply.resize(8 + words * 4, '\0');
        return write(m_client, reply.data(), reply.size()) == static_cast<ssize_t>(reply.size());
    }

private:
    int m_fd = -1, m_client = -1;
    bool m_listening = false;
    std::string m_display;
};

class SilentDisplayTest : public testing::TestWithParam<std::tuple<BackendCase, SignalCase>> {};

TEST_P(SilentDisplayTest, ASignalEndsTheWaitForIt) {
    const auto& [backend, c] = GetParam();
    if (const char* why = NoEndBy(backend, c.signal)) GTEST_SKIP() << why;
    SilentServer server;
    ASSERT_TRUE(server.Listening()) << "no display number free for a silent server";
    const std::string display = server.Display();
    TempDir dir;
    Child::Options o;
    o.argv = backend.Command();
    o.env = backend.Env();
    o.env.Set("DISPLAY", display).Unset("WAYLAND_DISPLAY");
    o.stdoutPath = dir.File("stdout");
    o.stderrPath = dir.File("stderr");
    Child child(o);
    ASSERT_TRUE(server.Accept()) << "the program never connected";
    ASSERT_TRUE(child.Signal(c.signal));
    ASSERT_TRUE(child.WaitForExit()) << "still waiting after the signal";
    const int status = child.Status();
    EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == c.signal) ||
                (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << DescribeStatus(status);
}

std::vector<std::tuple<BackendCase, SignalCase>> SilentPairs() {
    std::vector<std::tuple<BackendCase, SignalCase>> pairs;
    for (const BackendCase& b : Programs())
        for (const SignalCase& c : kSignals)
            if (!c.helpBoxUp) pairs.emplace_back(b, c);
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(Signals, SilentDisplayTest, testing::ValuesIn(SilentPairs()),
                         BackendName());

struct ServerCase {
    const char* name;
    const char* refusal;  // nullptr: the server never answers
    const char* said;     // what the program's one line ends with
};
void PrintTo(const ServerCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<ServerCase> kServers = {
    {"NeverAnswers", nullptr, ": it does not answer"},
    {"TooManyClients", "Maximum number of clients reached", ": too many clients"},
};

class UnwillingServerTest : public testing::TestWithParam<std::tuple<BackendCase, ServerCase>> {};

// A server that takes the connection and never answers it, or refuses it: no display to open,
// in one line of the program's own (none of Xlib's before it) and status 1, within a few
// seconds.
TEST_P(UnwillingServerTest, NoDisplayInOneLine) {
    const auto& [backend, c] = GetParam();
    if (backend.launcher) GTEST_SKIP() << "Wine connects to the server in a process of its own";
    SilentServer server;
    ASSERT_TRUE(server.Listening()) << "no display number free for a server of the test's";
    TempDir dir;
    Child::Options o;
    o.argv = backend.Command();
    o.env = backend.Env();
    o.env.Set("DISPLAY", server.Display()).Unset("WAYLAND_DISPLAY");
    o.stdoutPath = dir.File("stdout");
    o.stderrPath = dir.File("stderr");
    Child child(o);
    ASSERT_TRUE(c.refusal ? server.Refuse(c.refusal) : server.Accept())
        << "the program never connected";
    ASSERT_TRUE(child.WaitForExit()) << "still waits for the server";
    EXPECT_TRUE(WIFEXITED(child.Status()) && WEXITSTATUS(child.Status()) == 1)
        << DescribeStatus(child.Status());
    const std::string err = ReadFile(o.stderrPath);
    const std::string want = backend.AppName() + ": cannot open the X display \"" +
                             server.Display() + "\"" + c.said + "\n";
    EXPECT_EQ(err, want);
}

std::vector<std::tuple<BackendCase, ServerCase>> ServerPairs() {
    std::vector<std::tuple<BackendCase, ServerCase>> pairs;
    for (const BackendCase& b : Programs())
        for (const ServerCase& c : kServers)
            pairs.emplace_back(b, c);
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(Servers, UnwillingServerTest, testing::ValuesIn(ServerPairs()),
                         BackendName());

// When the process started, in clock ticks since boot (0: no such process).
unsigned long long StartTime(const std::string& pid) {
    const std::string stat = ReadFile("/proc/" + pid + "/stat");
    const size_t name = stat.rfind(')');
    if (name == std::string::npos) return 0;
    // The fields after the command's name, from the state (the third) on: the start is the
    // 22nd.
    std::istringstream fields(stat.substr(name + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) return std::stoull(field);
    return 0;
}

// The processes started since `since` whose environment names the display, by their command's
// name. A display number names one server at a time: processes of earlier servers of that
// number started before.
std::vector<std::string> ProcessesOn(const std::string& display, unsigned long long since) {
    std::vector<std::string> found;
    const std::string entry = std::string("DISPLAY=") + display + '\0';
    DIR* proc = opendir("/proc");
    for (dirent* d; proc && (d = readdir(proc));) {
        if (d->d_name[0] < '1' || d->d_name[0] > '9') continue;
        const std::string dir = std::string("/proc/") + d->d_name;
        if (ReadFile(dir + "/environ").find(entry) == std::string::npos ||
            StartTime(d->d_name) < since)
            continue;
        std::string name = ReadFile(dir + "/comm");
        if (!name.empty() && name.back() == '\n') name.pop_back();
        found.push_back(name);
    }
    if (proc) closedir(proc);
    return found;
}

class SessionBusTest : public testing::TestWithParam<BackendCase> {};

// In a session without D-Bus, the program starts none of its own (libdbus's autolaunch, which
// leaves a dbus-launch and a dbus-daemon behind it).
TEST_P(SessionBusTest, NoneOfItsOwnWhereTheSessionHasNone) {
    const BackendCase& backend = GetParam();
    if (backend.launcher) GTEST_SKIP() << "Wine's own processes stay with its server";
    Desk desk;
    ASSERT_EQ(desk.StartBare(), "");
    Child::Options o;
    o.argv = backend.Command();
    o.env = backend.Env();
    o.env.Set("DISPLAY", desk.DisplayName())
        .Unset("WAYLAND_DISPLAY")
        .Unset("DBUS_SESSION_BUS_ADDRESS");
    Child child(o);
    const unsigned long long started = StartTime(std::to_string(child.Pid()));
    unsigned long window = 0;
    WaitUntil([&] { return !child.Running() || (window = desk.ClientOf(child.Pid())) != 0; });
    ASSERT_NE(window, 0u) << "no window";
    ASSERT_TRUE(HasFocus(desk, window));
    ASSERT_TRUE(desk.Key("Escape"));
    ASSERT_TRUE(child.WaitForExit());
    for (const std::string& name : ProcessesOn(desk.DisplayName(), started))
        ADD_FAILURE() << name << " was left on the display";
}

INSTANTIATE_TEST_SUITE_P(Programs, SessionBusTest, testing::ValuesIn(Programs()), BackendName());

// The environment chooses nothing: a video driver named in it that would show nothing (SDL's
// dummy and off-screen ones) leaves the program on the display.
class DriverTest : public testing::TestWithParam<std::tuple<BackendCase, const char*>> {};

TEST_P(DriverTest, NoVideoDriverNamedInTheEnvironmentHidesTheWindow) {
    const auto& [backend, driver] = GetParam();
    std::string error;
    Desk* desk = SharedDesk(true, &error);
    ASSERT_TRUE(desk) << error;
    TempDir dir;
    Child::Options o;
    o.argv = backend.Command();
    o.env = backend.Env();
    o.env.Set("DISPLAY", desk->DisplayName())
        .Unset("WAYLAND_DISPLAY")
        .Set("SDL_VIDEODRIVER", driver);
    o.stderrPath = dir.File("stderr");
    Child child(o);
    unsigned long window = 0;
    WaitUntil([&] { return !child.Running() || (window = desk->ClientOf(child.Pid())) != 0; });
    ASSERT_NE(window, 0u) << "no window with SDL_VIDEODRIVER=" << driver << "; "
                          << ReadFile(o.stderrPath);
    ASSERT_TRUE(HasFocus(*desk, window));
    ASSERT_TRUE(desk->Key("Escape"));
    ASSERT_TRUE(child.WaitForExit());
    EXPECT_TRUE(WIFEXITED(child.Status()) && WEXITSTATUS(child.Status()) == 0)
        << DescribeStatus(child.Status());
}

INSTANTIATE_TEST_SUITE_P(Drivers, DriverTest,
                         testing::Combine(testing::ValuesIn(Programs()),
                                          testing::Values("dummy", "offscreen")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param);
                         });

}  // namespace
}  // namespace e2e
