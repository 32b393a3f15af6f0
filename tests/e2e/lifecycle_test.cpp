// The keyboard and the window system's requests: what ends the simulator, what asks for help,
// what changes nothing; and a start without a display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>

#include "tests/e2e/simulator.h"

namespace e2e {
namespace {

const std::vector<WindowAct> kEnds = {
    {"Enter", [](Desk& d, unsigned long) { ASSERT_TRUE(d.Key("Return")); }},
    {"KeypadEnter", [](Desk& d, unsigned long) { ASSERT_TRUE(d.Key("KP_Enter")); }},
    {"Escape", [](Desk& d, unsigned long) { ASSERT_TRUE(d.Key("Escape")); }},
    {"WindowManagerClose", [](Desk& d, unsigned long w) { d.RequestClose(w); }, true},
    {"DeleteWindowMessage", [](Desk& d, unsigned long w) { d.SendDeleteWindow(w); }},
};

using EndTest = SimulatorCaseTest<WindowAct>;

TEST_P(EndTest, EndsTheProgramCleanly) {
    ASSERT_TRUE(HasFocus(*desk, sim->Window()));
    TheCase().act(*desk, sim->Window());
    ASSERT_TRUE(sim->WaitForExit());
    EXPECT_TRUE(sim->EndedCleanly());
}

INSTANTIATE_TEST_SUITE_P(Requests, EndTest, testing::ValuesIn(Pairs(kEnds)), BackendName());

const std::vector<WindowAct> kDismissals = {
    {"Enter", [](Desk& d, unsigned long) { ASSERT_TRUE(d.Key("Return")); }},
    {"Escape", [](Desk& d, unsigned long) { ASSERT_TRUE(d.Key("Escape")); }},
    {"Close", [](Desk& d, unsigned long box) { d.RequestClose(box); }, true},
    {"DeleteWindowMessage", [](Desk& d, unsigned long box) { d.SendDeleteWindow(box); }},
};

using HelpTest = SimulatorCaseTest<WindowAct>;

TEST_P(HelpTest, F1ShowsTheFailureBoxAndTheSimulatorGoesOn) {
    const std::string caption = Backend().AppName();
    ASSERT_TRUE(HasFocus(*desk, sim->Window()));
    ASSERT_TRUE(desk->Key("F1"));
    // No help file ships, so the box says so, captioned with the application's name.
    const unsigned long box = desk->WaitForClientTitled(caption);
    ASSERT_NE(box, 0u) << "no window titled " << caption;
    EXPECT_NE(box, sim->Window());
    EXPECT_TRUE(sim->Running());

    ASSERT_TRUE(HasFocus(*desk, box));
    TheCase().act(*desk, box);
    ASSERT_TRUE(WaitUntil([&] { return desk->ClientTitled(caption) == 0; })) << "the box stays";
    EXPECT_TRUE(sim->Running());
    sim->Click(kUpMark);
    EXPECT_TRUE(ShowsLcd(*sim, PredictedLcd({kUpMark}), "up after the box"));
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Dismissals, HelpTest, testing::ValuesIn(Pairs(kDismissals)),
                         BackendName());

using KeyTest = SimulatorTest;

TEST_P(KeyTest, OtherKeysChangeNothing) {
    struct Key {
        const char* keysym;
        std::vector<std::string> held;
    };
    const Key keys[] = {{"Tab", {}},           {"a", {}},        {"Left", {}},
                        {"Right", {}},         {"Up", {}},       {"Down", {}},
                        {"space", {}},         {"F2", {}},       {"F1", {"Shift_L"}},
                        {"F1", {"Control_L"}}, {"F1", {"Alt_L"}}};
    ASSERT_TRUE(HasFocus(*desk, sim->Window()));
    for (const Key& k : keys)
        ASSERT_TRUE(desk->Key(k.keysym, k.held)) << k.keysym;
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow({}), Outline(), "after the keys"));
    // Input is handled in order: once the press shows, the keys have been handled, and a help
    // box would have taken the press.
    sim->Click(kUpMark);
    ASSERT_TRUE(ShowsLcd(*sim, PredictedLcd({kUpMark}), "up after the keys"));
    EXPECT_TRUE(ShowsWindow(*sim, PredictedWindow({kUpMark}), Outline(), "whole window"));
    EXPECT_TRUE(sim->Running());
    EXPECT_EQ(desk->ClientTitled(Backend().AppName()), 0u) << "a help box came up";
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Backends, KeyTest, testing::ValuesIn(Backends()), BackendName());

struct NoDisplayCase {
    const char* name;
    bool unset;  // else a display that no server serves
};
void PrintTo(const NoDisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class NoDisplayTest : public testing::TestWithParam<std::tuple<BackendCase, NoDisplayCase>> {};

TEST_P(NoDisplayTest, OneLineOnStderrAndStatusOne) {
    const auto& [backend, c] = GetParam();
    TempDir dir;
    Child::Options o;
    o.argv = backend.Command();
    o.env = backend.Env();
    o.env.Unset("WAYLAND_DISPLAY");
    if (c.unset) {
        // No session at all: the Wayland client library, which SDL asks too, has something
        // to say about the missing runtime directory, and it must not reach the user.
        o.env.Unset("DISPLAY").Unset("XDG_RUNTIME_DIR");
    } else {
        const std::string display = UnservedDisplay();
        ASSERT_NE(display, "");
        o.env.Set("DISPLAY", display);
    }
    o.stdoutPath = dir.File("stdout");
    o.stderrPath = dir.File("stderr");
    const int status = RunToEnd(o);
    ASSERT_NE(status, -1) << "the simulator hangs without a display";
    const std::string err = ReadFile(o.stderrPath);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << DescribeStatus(status);
    ASSERT_FALSE(err.empty()) << "nothing on stderr";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.back(), '\n') << err;
    EXPECT_EQ(err.rfind(backend.AppName() + ": ", 0), 0u) << err;
    EXPECT_EQ(ReadFile(o.stdoutPath), "");
}

INSTANTIATE_TEST_SUITE_P(Displays, NoDisplayTest,
                         testing::Combine(testing::ValuesIn(Programs()),
                                          testing::Values(NoDisplayCase{"Unset", true},
                                                          NoDisplayCase{"Unserved", false})),
                         BackendName());

}  // namespace
}  // namespace e2e
