// The window layer's system piece on Windows: the executable's path and the names made from it,
// whose components either slash may separate, help that fails when there is no file, and the
// settings' folder under %APPDATA% with its files replaced whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/system/settings_files.h"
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

TEST(Win32System, SettingsLiveUnderAppDataAndAreReplacedWhole) {
    namespace fs = std::filesystem;
    const fs::path appData = fs::temp_directory_path() / "wristsim-appdata-test";
    fs::remove_all(appData);
    // The CRT passes the variable on to the process's environment, where the piece reads it.
    ASSERT_EQ(_putenv_s("APPDATA", appData.string().c_str()), 0);
    const std::string folder = SettingsFolderFor("Watch");
    EXPECT_EQ(folder, appData.string() + "\\wristsim\\Watch");
    ASSERT_TRUE(ReplaceSettingFile(folder, "alarm", std::string("old\0value", 9)));
    ASSERT_TRUE(ReplaceSettingFile(folder, "alarm", "new"));
    std::string read;
    EXPECT_TRUE(ReadSettingFile(folder, "alarm", 16, &read));
    EXPECT_EQ(read, "new");
    EXPECT_FALSE(ReadSettingFile(folder, "alarm", 2, &read)) << "larger than asked for";
    EXPECT_FALSE(ReadSettingFile(folder, "missing", 16, &read));
    // A file where the folder would be: nothing can be written.
    EXPECT_FALSE(ReplaceSettingFile(folder + "\\alarm\\deeper", "k", "v"));
    fs::remove_all(appData);
}

}  // namespace
