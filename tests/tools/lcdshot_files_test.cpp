// What lcdshot writes is never lost to its own writes or to a signal: a picture is not written
// over its reference or over the other picture, however the names are spelt, and a program
// ended while it writes leaves the target as it was and no temporary file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/lcdshot_fixture.h"

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every name that means the reference, or one file for both pictures: refused before anything
// runs. R is the reference, D the directory (with sub/ in it).
TEST_F(LcdshotTest, NoPictureIsWrittenOverTheReferenceOrTheOtherPicture) {
    ASSERT_EQ(Lcdshot("-o " + File("r.png")).status, 0);
    const std::string reference = Slurp(File("r.png"));
    fs::create_directory(m_dir / "sub");
    fs::create_hard_link(File("r.png"), File("hard.png"));
    fs::create_symlink(File("r.png"), File("link.png"));
    const std::string cases[] = {
        "--expect R --diff R",
        "--expect R -o R",
        "-o R --expect R --diff D/d.png",
        "--expect R --diff D/./r.png",
        "--expect R -o D/sub/../r.png",
        "--expect D/hard.png --diff R",
        "--expect D/link.png -o R",
        "-o D/new.png --expect R --diff D/new.png",
        "-o D/new.png --expect R --diff D/sub/../new.png",
        "-o D//sub/new.ppm --expect R --diff D/sub/./new.ppm",
    };
    const std::vector<std::string> before = Listing();
    for (std::string args : cases) {
        for (size_t at; (at = args.find('R')) != std::string::npos;)
            args.replace(at, 1, File("r.png"));
        for (size_t at; (at = args.find("D/")) != std::string::npos;)
            args.replace(at, 1, m_dir.string());
        const ToolResult r = Lcdshot(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.ErrLines().size(), 1u) << r.err;
        EXPECT_NE(r.err.find("are the same file: nothing is written"), std::string::npos) << r.err;
        EXPECT_TRUE(Slurp(File("r.png")) == reference) << args << " changed the reference";
        EXPECT_EQ(Listing(), before) << args;
    }
    // A link written to is replaced, not followed (tools/replace_file.h): the reference stays.
    EXPECT_EQ(Lcdshot("--expect " + File("r.png") + " -o " + File("link.png")).status, 0);
    EXPECT_TRUE(Slurp(File("r.png")) == reference);
}

// Waits for the write's temporary file to appear, up to a minute.
bool PartialFileAppears(const fs::path& dir) {
    for (int i = 0; i < 60000; ++i) {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(".partial-", 0) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The signals that end a program, each sent once the temporary file is there, and a file-size
// limit met in the middle of the write. The picture (3264 x 2048 pixels) takes far longer to
// write than the signal to arrive; a run the signal came too late for, which wrote its picture,
// is run again.
TEST_F(LcdshotTest, ASignalDuringAWriteLeavesNoPartialFile) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGXFSZ}) {
        SCOPED_TRACE(strsignal(signal));
        ToolOptions options;
        if (signal == SIGXFSZ) {
            options.fileSizeSignal = true;
            options.limits = {{RLIMIT_FSIZE, 4096}, {RLIMIT_CORE, 0}};
        } else {
            options.whileRunning = [&](pid_t pid) {
                if (PartialFileAppears(m_dir)) kill(pid, signal);
            };
        }
        ToolResult r;
        for (int run = 0; run < 5 && (run == 0 || r.status == 0); ++run) {
            std::ofstream(File("shot.png")) << "the old picture";
            r = Lcdshot("--scale 32 -o " + File("shot.png"), options);
        }
        EXPECT_EQ(r.status, 128 + signal) << r.err;
        EXPECT_EQ(Listing(), std::vector<std::string>{"shot.png"});
        EXPECT_EQ(Slurp(File("shot.png")), "the old picture");
    }
}

}  // namespace
