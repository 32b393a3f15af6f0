// lcdshot's clock and settings (--time, --store), and the applications it refuses to run,
// each with its one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/lcdshot_fixture.h"

namespace {

using LcdshotClockTest = LcdshotTest;

// Takes args by value because the program goes in front of them, as the first element RunTool is
// given; the caller's list stays as it was.
ToolResult RunProgram(const char* program, std::vector<std::string> args,
                      const ToolOptions& options = {}) {
    args.insert(args.begin(), program);
    return RunTool(args, options);
}

TEST_F(LcdshotClockTest, BadTimesAndStoresGiveOneLineExitTwoAndNoFile) {
    const std::string out = File("F.png");
    // Each case breaks one rule: 2027 is no leap year, so it has no 29 February; a fraction of one
    // or of four digits is refused; a repeated option is refused even where both values are good.
    const std::vector<std::vector<std::string>> cases = {
        {"--time", "2027-01-04"},
        {"--time", "2027-01-04 12:00"},
        {"--time", "2027-1-04 12:00:00"},
        {"--time", "2027-02-29 12:00:00"},
        {"--time", "2027-01-04 24:00:00"},
        {"--time", "2027-01-04 12:00:00.5"},
        {"--time", "2027-01-04 12:00:00.5000"},
        {"--time", "2027-01-04 12:00:00 "},
        {"--time", "0000-01-01 00:00:00"},
        {"--time", "2027-01-04 12:00:00", "--time", "2027-01-04 12:00:00"},
        {"--store", ""},
        {"--store", "a", "--store", "b"},
        {"--time"},
    };
    for (std::vector<std::string> args : cases) {
        // Taken before -o is added, so that a failure shows the case as it is listed above.
        const std::string shown = testing::PrintToString(args);
        // The lone --time must stay last to lack its value: with -o behind it, "-o" could be taken
        // for the value.
        if (args.size() > 1) args.insert(args.end(), {"-o", out});
        ToolResult r = RunProgram(LCDSHOT_PATH, args);
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_EQ(r.ErrLines().size(), 1u) << shown << ": " << r.err;
        EXPECT_TRUE(fs::is_empty(m_dir)) << shown << " left a file behind";
    }
}

TEST_F(LcdshotClockTest, TheStoreKeepsASettingForTheNextRunAndMemoryDoesNot) {
    const std::string store = File("store");
    const std::string set = File("set.ppm"), saved = File("saved.ppm"), fresh = File("fresh.ppm");
    // The key changes the setting and the store, which the test has not created beforehand, must
    // hold it after this run ends.
    ASSERT_EQ(
        RunProgram(WATCH_LCDSHOT, {"--store", store, "--key", "side-upper", "-o", set}).status, 0);
    EXPECT_TRUE(fs::exists(store + "/alarm"));
    // No key is given here, so the changed setting can reach this picture only through the store.
    ASSERT_EQ(RunProgram(WATCH_LCDSHOT, {"--store", store, "-o", saved}).status, 0);
    // Without a store the same key starts from the defaults, as the first run did with its new
    // store, and so gives the same picture.
    ASSERT_EQ(RunProgram(WATCH_LCDSHOT, {"--key", "side-upper", "-o", fresh}).status, 0);
    EXPECT_EQ(ReadPpm(saved).rgb, ReadPpm(set).rgb);
    EXPECT_EQ(ReadPpm(fresh).rgb, ReadPpm(set).rgb);
    ASSERT_EQ(RunProgram(WATCH_LCDSHOT, {"-o", fresh}).status, 0);  // nothing kept from before
    // This also shows that the key changes the picture at all; otherwise the two equalities above
    // would prove nothing.
    EXPECT_NE(ReadPpm(fresh).rgb, ReadPpm(set).rgb);
}

TEST_F(LcdshotClockTest, ApplicationsThatCannotRunAsWrittenStopAtTheStartWithOneLine) {
    struct Case {
        const char* program;
        const char* says;
    } cases[] = {
        {BAD_TICK_LCDSHOT, "g_lcdApp.tickMs is 0: a tick's period is 10 to 86400000 milliseconds"},
        {BAD_TICK_PROGRAM, "g_lcdApp.tickMs is 0: a tick's period is 10 to 86400000 milliseconds"},
        {NO_APP_LCDSHOT,
         "the program has no g_lcdApp: define `extern const LcdApp g_lcdApp = "
         "{...};` once in the application's sources (declared in "
         "<wristsim/lcd_app.h>)"},
        {NO_APP_PROGRAM, "the program has no g_lcdApp"},
    };
    ToolOptions away;
    away.env = {{"DISPLAY", ":9999"}};
    for (const Case& c : cases) {
        // A display to open would not be reached: the check comes first.
        ToolResult r = RunProgram(c.program, {"-o", File("F.png")}, away);
        EXPECT_EQ(r.status, 5) << c.program << ": " << r.err;
        // Asserted, since the next line takes the first element.
        ASSERT_EQ(r.ErrLines().size(), 1u) << c.program << ": " << r.err;
        // Searched for anywhere in the line, so what stands before the message is not checked.
        EXPECT_NE(r.ErrLines()[0].find(c.says), std::string::npos) << r.ErrLines()[0];
        EXPECT_TRUE(fs::is_empty(m_dir)) << c.program << " left a file behind";
    }
}

}  // namespace
