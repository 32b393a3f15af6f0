// Help: the file named after the executable, the context of the active dialog, the viewer
// started without a shell, and the message when help cannot be had.
#include "platform/window/help.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/system/help_posix.h"
#include "tests/window/probe.h"

namespace {

// Only the last dot of the final path component starts an extension, so /x/sim.tar.gz loses just
// .gz, and the dots in /home/a.b/v1.2 cut nothing. A dot that opens the file name does not count
// either: .hidden stays whole.
TEST(HelpNames, HelpFileAndApplicationNameComeFromTheExecutablesPath) {
    struct Case {
        const char* exe;
        const char* help;
        const char* name;
    } cases[] = {
        {"/opt/sim/build/wristsim", "/opt/sim/build/wristsim.HLP", "wristsim"},
        {"/opt/sim/wristsim.exe", "/opt/sim/wristsim.HLP", "wristsim"},
        {"/home/a.b/v1.2/wristsim", "/home/a.b/v1.2/wristsim.HLP", "wristsim"},
        {"/x/sim.tar.gz", "/x/sim.tar.HLP", "sim.tar"},
        {"/x/.hidden", "/x/.hidden.HLP", ".hidden"},
        {"/x/trailing.", "/x/trailing.HLP", "trailing"},
        {"relative", "relative.HLP", "relative"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HelpFilePathFor(c.exe), c.help) << c.exe;
        EXPECT_EQ(AppNameFor(c.exe), c.name) << c.exe;
    }
}

// Holds only while the test binary is called window_tests; the caption checks on message boxes
// rely on the same name. A name passed to the constructor wins over the executable's.
TEST(HelpNames, TheApplicationIsNamedAfterTheRunningExecutable) {
    CWinApp app;
    EXPECT_STREQ(app.m_pszAppName, "window_tests");
    EXPECT_EQ(std::string(app.m_pszHelpFilePath), HelpFilePathFor(ExecutablePath()));
    EXPECT_EQ(ExecutablePath().substr(ExecutablePath().rfind('/')), "/window_tests");
    CWinApp named("given");
    EXPECT_STREQ(named.m_pszAppName, "given");
}

TEST(HelpViewer, TheUriCarriesThePathEncodedAndTheContext) {
    EXPECT_EQ(HelpUri("/a/wristsim.HLP", 0x20066), "file:///a/wristsim.HLP#0x20066");
    // A # in the path has to become %23, since the first bare # of a URI starts the fragment,
    // which here carries the context in hex. Slashes stay as they are.
    EXPECT_EQ(HelpUri("/a b/x;$(rm)#%\"'\n", 1),
              "file:///a%20b/x%3B%24%28rm%29%23%25%22%27%0A#0x1");
}

class ViewerDir : public testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place.
        char tmpl[] = "/tmp/window_help_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // The viewer is set through a free function and would outlast the fixture, so each test's
        // choice is undone here.
        SetHelpViewerForTesting(nullptr);
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    void Write(const std::string& path, const std::string& text, bool executable) {
        // The temporary stream closes at the end of this statement; a script still open for
        // writing could not be executed.
        std::ofstream(path) << text;
        chmod(path.c_str(), executable ? 0755 : 0644);
    }
    std::string dir;
};

TEST_F(ViewerDir, TheViewerGetsTheUriAsItsOneArgumentWithoutAShell) {
    const std::string viewer = dir + "/viewer", out = dir + "/args";
    Write(viewer, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out + "'\n", true);
    // Were this path to pass through a shell, the semicolons would split it and touch would create
    // pwned in the current directory, where the last check looks.
    const std::string helpFile = dir + "/odd name; touch pwned; $(id) 'q\".HLP";
    Write(helpFile, "", false);
    SetHelpViewerForTesting(viewer.c_str());
    ASSERT_TRUE(OpenHelpWithViewer(helpFile, HELP_CONTEXT, 0x20066));
    // The opener does not wait for its viewer; the test, its parent too, does.
    int status = 0;
    // Any child will do, as the opener hands back no process id. Waiting also ensures that the
    // script has finished writing its output before it is read.
    ASSERT_GT(waitpid(-1, &status, 0), 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(out);
    std::stringstream args;
    args << in.rdbuf();
    EXPECT_EQ(args.str(), "1\n" + HelpUri(helpFile, 0x20066) + "\n");
    EXPECT_NE(access("pwned", F_OK), 0) << "the path ran as a command";
}

TEST_F(ViewerDir, FailsWithoutTheFileOrWithoutAViewerThatStarts) {
    const std::string helpFile = dir + "/wristsim.HLP";
    // This viewer can start, so the next three failures come from the path alone.
    SetHelpViewerForTesting("/bin/true");
    EXPECT_FALSE(OpenHelpWithViewer(helpFile, HELP_CONTEXT, 0x20066)) << "no file";
    EXPECT_FALSE(OpenHelpWithViewer(dir, HELP_CONTEXT, 0x20066)) << "a directory";
    EXPECT_FALSE(OpenHelpWithViewer("", HELP_CONTEXT, 0x20066)) << "no path";
    // From here the help file exists, and what fails is the viewer.
    Write(helpFile, "", false);
    SetHelpViewerForTesting((dir + "/no-such-viewer").c_str());
    EXPECT_FALSE(OpenHelpWithViewer(helpFile, HELP_CONTEXT, 0x20066)) << "no viewer";
    Write(dir + "/not-executable", "#!/bin/sh\n", false);
    SetHelpViewerForTesting((dir + "/not-executable").c_str());
    EXPECT_FALSE(OpenHelpWithViewer(helpFile, HELP_CONTEXT, 0x20066)) << "cannot run";
    SetHelpViewerForTesting("/bin/true");
    // The same file with a viewer that starts succeeds, which pins the two failures before it on
    // the viewer.
    EXPECT_TRUE(OpenHelpWithViewer(helpFile, HELP_CONTEXT, 0x20066));
}

using HelpRequest = WindowTest;

struct Request {
    std::string file;
    unsigned command;
    uint32_t context;
};
// The opener is a plain function with no fixture to write to, so its record and its answer are
// globals that each test sets before use.
std::vector<Request> g_requests;
bool g_openerSucceeds = false;

bool RecordingOpener(const std::string& file, unsigned command, uint32_t context) {
    g_requests.push_back({file, command, context});
    return g_openerSucceeds;
}

TEST_F(HelpRequest, AsksForTheExecutablesHelpFileAtTheDialogsContext) {
    g_requests.clear();
    g_openerSucceeds = true;
    SetHelpOpenerForTesting(RecordingOpener);
    Run([](HeadlessWindow& w) { w.Key(VK_F1); });
    // Put back before the assertions, since a failing ASSERT returns at once and would leave the
    // recorder installed.
    SetHelpOpenerForTesting(nullptr);
    ASSERT_EQ(g_requests.size(), 1u);
    EXPECT_EQ(g_requests[0].file, HelpFilePathFor(ExecutablePath()));
    EXPECT_EQ(g_requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(g_requests[0].context, 0x20066u);
    EXPECT_TRUE(backend.MessageBoxes().empty());
}

TEST_F(HelpRequest, WhenHelpCannotBeHadTheWarningShowsAndTheDialogGoesOn) {
    g_requests.clear();
    g_openerSucceeds = false;
    SetHelpOpenerForTesting(RecordingOpener);
    // Starts as true so that the test also fails if the script never runs.
    bool ended = true;
    Run([&](HeadlessWindow& w) {
        w.Key(VK_F1);
        // Read inside the script, because the dialog is cancelled once the script runs out.
        ended = w.Ended();
    });
    SetHelpOpenerForTesting(nullptr);
    EXPECT_FALSE(ended);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    const auto& box = backend.MessageBoxes()[0];
    EXPECT_EQ(box.text, "Failed to launch help.");
    EXPECT_EQ(box.caption, "window_tests");
    EXPECT_EQ(box.type, MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(HelpRequest, TheRealOpenerFailsForTheMissingHelpFile) {
    // The test program, like the simulator, ships no help file beside it.
    ASSERT_NE(access(app.m_pszHelpFilePath, F_OK), 0);
    // Called directly with no dialog running and no opener substituted, so the failure comes from
    // the missing file.
    app.OnHelp();
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].text, "Failed to launch help.");
}

}  // namespace
