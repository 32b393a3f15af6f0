// A desktop that lies: root properties any X client may write, with values no window manager
// would publish, and monitors off the screen or smaller than the window. The program must
// neither read what it does not own nor open its window out of sight, and the sanitizers must
// have nothing to say.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <sstream>
#include <utility>

#include "tests/e2e/simulator.h"
#include "tests/support/fake_wm.h"

namespace e2e {
namespace {

using Properties = std::vector<std::pair<std::string, std::vector<uint32_t>>>;

struct HostileCase {
    const char* name;
    Properties properties;  // on the root, by a window manager in name only (none: no such)
    std::vector<Monitor> monitors;
    const char* gdkScale = nullptr;
};
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr uint32_t kPast = 0x7FFFFF00;  // a side that, added to, passes INT32_MAX
const std::vector<uint32_t> kWorkArea{0, 0, 1024, 740};

const std::vector<HostileCase> kCases = {
    {"CurrentDesktopAllOnes",
     {{"_NET_CURRENT_DESKTOP", {0xFFFFFFFF}}, {"_NET_WORKAREA", kWorkArea}},
     {}},
    {"WorkAreaPastInt32",
     {{"_NET_CURRENT_DESKTOP", {0}}, {"_NET_WORKAREA", {kPast, 0, 0x200, 740}}},
     {}},
    {"PerMonitorAreaPastInt32",
     {{"_NET_CURRENT_DESKTOP", {0}},
      {"_NET_WORKAREA", kWorkArea},
      {"_GTK_WORKAREAS_D0", {0, kPast, 1024, 0x200}}},
     {}},
    {"MonitorOffTheScreen", {}, {{{30113, 30130, 1024, 768}, true}}},
    {"TinyPrimaryMonitor", {}, {{{0, 0, 1024, 768}, false}, {{1000, 700, 1, 1}, true}}},
    {"ScaleBeyondTheMonitor", {}, {}, "16"},
};

class HostileDesktopTest : public testing::TestWithParam<std::tuple<BackendCase, HostileCase>> {};

TEST_P(HostileDesktopTest, TheWindowOpensWhollyOnTheScreen) {
    const auto& [program, c] = GetParam();
    BackendCase backend = program;
    if (c.gdkScale) backend.gdkScale = c.gdkScale;
    Desk desk;
    desk.SetScreen({{1024, 768}, c.monitors});
    ASSERT_EQ(desk.StartBare(), "");
    std::unique_ptr<FakeWindowManager> wm;
    if (!c.properties.empty()) {
        wm = std::make_unique<FakeWindowManager>(desk.DisplayName());
        ASSERT_TRUE(wm->Running());
        for (const auto& [property, values] : c.properties)
            wm->SetCardinals(property, values);
    }
    Simulator sim(desk, backend);
    ASSERT_TRUE(sim.WaitForWindow());
    const unsigned long w = sim.Window();
    const Point at = desk.Origin(w), size = desk.Size(w);
    EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + size.x <= 1024 && at.y + size.y <= 768)
        << "at " << at.x << "," << at.y << ", " << size.x << " x " << size.y;
    // Someone else's window manager gives the keyboard to no one.
    desk.SetFocus(w);
    ASSERT_TRUE(HasFocus(desk, w));
    ASSERT_TRUE(desk.Key("Escape"));
    ASSERT_TRUE(sim.WaitForExit());
    EXPECT_TRUE(sim.EndedCleanly());
}

std::vector<std::tuple<BackendCase, HostileCase>> HostilePairs() {
    std::vector<std::tuple<BackendCase, HostileCase>> pairs;
    for (const BackendCase& b : Programs())
        if (!b.launcher && !b.ownScale)  // the X desktop's conventions are not Wine's
            for (const HostileCase& c : kCases)
                pairs.emplace_back(b, c);
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileDesktopTest, testing::ValuesIn(HostilePairs()),
                         BackendName());

class NoImageTest : public testing::TestWithParam<BackendCase> {};

// A window whose image cannot be had (at scale 4 on a 4K screen, with allocations past a few
// megabytes refused and no shared memory to fall back on): no window, one line and status 1.
TEST_P(NoImageTest, NoWindowOneLineAndStatus1) {
    BackendCase backend = GetParam();
    backend.gdkScale = "4";
    Desk desk;
    desk.SetScreen({{3840, 2160}, {}, false});
    ASSERT_EQ(desk.StartBare(), "");
    TempDir dir;
    Child::Options o;
    o.argv = backend.Command();
    o.env = backend.Env();
    // The sanitizers' allocator, which stands in for a process out of memory.
    o.env.Set("DISPLAY", desk.DisplayName())
        .Unset("WAYLAND_DISPLAY")
        .Set("ASAN_OPTIONS", "allocator_may_return_null=1:max_allocation_size_mb=8");
    o.stderrPath = dir.File("stderr");
    Child child(o);
    ASSERT_TRUE(child.WaitForExit());
    EXPECT_TRUE(WIFEXITED(child.Status()) && WEXITSTATUS(child.Status()) == 1)
        << DescribeStatus(child.Status());
    // The sanitizer's own notice of the allocation it refused aside.
    std::string err;
    std::istringstream lines(ReadFile(o.stderrPath));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("==", 0) != 0) err += line + "\n";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind(backend.AppName() + ": ", 0), 0u) << err;
}

std::vector<BackendCase> SanitizedPrograms() {
    std::vector<BackendCase> programs;
#if defined(__SANITIZE_ADDRESS__)
    for (const BackendCase& b : Programs())
        if (!b.launcher) programs.push_back(b);
#endif
    return programs;
}

INSTANTIATE_TEST_SUITE_P(Programs, NoImageTest, testing::ValuesIn(SanitizedPrograms()),
                         BackendName());
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(NoImageTest);

}  // namespace
}  // namespace e2e
