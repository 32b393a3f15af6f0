// The window layer's system piece on Windows: the executable's path and the names made from it,
// whose components either slash may separate, and help that fails when there is no file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/window/help.h"

namespace {

TEST(Win32System, NamesComeFromTheExecutablesPathWithEitherSlash) {
    struct Case {
        const char* exe;
        const char* help;
        const char* name;
    } cases[] = {
        {"C:\\Program Files\\sim\\wristsim.exe", "C:\\Program Files\\sim\\wristsim.HLP",
         "wristsim"},
        {"Z:\\home\\a.b\\v1.2\\wristsim.exe", "Z:\\home\\a.b\\v1.2\\wristsim.HLP", "wristsim"},
        {"C:/x\\y.z/prog.exe", "C:/x\\y.z/prog.HLP", "prog"},
        {"C:\\x.y\\noext", "C:\\x.y\\noext.HLP", "noext"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HelpFilePathFor(c.exe), c.help) << c.exe;
        EXPECT_EQ(AppNameFor(c.exe), c.name) << c.exe;
    }
    const std::string exe = ExecutablePath();
    ASSERT_GT(exe.size(), 3u);
    EXPECT_EQ(exe.substr(1, 2), ":\\") << exe;
    EXPECT_EQ(AppNameFor(exe), "win_tests") << exe;
}

TEST(Win32System, HelpFailsWithoutAFileAndTheEngineIsNotStarted) {
    const std::string exe = ExecutablePath();
    EXPECT_FALSE(OpenHelpWithViewer(HelpFilePathFor(exe), HELP_CONTEXT, 0x20066));
    EXPECT_FALSE(OpenHelpWithViewer("", HELP_CONTEXT, 0x20066));
    const std::string dir = exe.substr(0, exe.find_last_of('\\'));
    EXPECT_FALSE(OpenHelpWithViewer(dir, HELP_CONTEXT, 0x20066)) << "a folder is no help file";
}

}  // namespace
