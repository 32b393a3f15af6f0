// lcdshot under the faults its users meet: asking it for help, clicks where the window has no
// shape, files prepared by someone else, long names, a full disk and too little memory. Each
// ends in a picture or in one line on stderr with status 2, never a crash, a stray message or a
// file written somewhere it should not be.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/lcdshot_fixture.h"

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Spit(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

bool IsPng(const fs::path& path) {
    return Slurp(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

// The one line of an error, and nothing before it (no message of a library).
void ExpectOneErrorLine(const ToolResult& r, const std::string& start) {
    EXPECT_EQ(r.status, 2) << r.err;
    std::vector<std::string> lines = r.ErrLines();
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_EQ(lines[0].rfind(start, 0), 0u) << lines[0];
}

TEST_F(LcdshotTest, HelpPrintsTheUsageAndABareRunAsksForArguments) {
    for (const char* flag : {"--help", "-h", "--key up --help"}) {
        ToolResult help = Lcdshot(flag);
        EXPECT_EQ(help.status, 0) << flag;
        EXPECT_EQ(help.out.rfind("usage: lcdshot [--key NAME]... [--click X,Y]...", 0), 0u)
            << help.out;
        EXPECT_EQ(help.err, "") << flag;
    }
    ToolResult bare = Lcdshot("");
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err, Lcdshot("--help").out);
    EXPECT_TRUE(Listing().empty());
}

// An application's lcdshot is its own program: its usage and every message name it.
TEST_F(LcdshotTest, AnApplicationsLcdshotNamesItself) {
    const std::string stopwatch = STOPWATCH_LCDSHOT_PATH;
    const ToolResult help = RunTool({stopwatch, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: stopwatch-lcdshot [--key NAME]... [--click X,Y]... "
                             "[--wait MS]... [--window]\n"
                             "                         [--scale N]",
                             0),
              0u)
        << help.out;
    EXPECT_NE(help.out.find("Runs Stopwatch on the device"), std::string::npos) << help.out;
    ExpectOneErrorLine(RunTool({stopwatch, "--key", "nowhere", "-o", File("x.png")}),
                       "stopwatch-lcdshot: unknown key 'nowhere'");
    ExpectOneErrorLine(RunTool({stopwatch, "--expect", File("missing.png")}),
                       "stopwatch-lcdshot: cannot read");
}

TEST_F(LcdshotTest, ClicksOutsideTheWindowsShapeDoNothing) {
    struct Case {
        const char* clicks;
        const char* sameAs;
    };
    // The enlarged view's shape is (0, 0, 408, 256); the device's is its outline.
    const Case cases[] = {
        {"--click 100,100 --click 450,300", "--click 100,100"},
        {"--click 100,100 --click 408,10", "--click 100,100"},
        {"--click 100,100 --click 10,256", "--click 100,100"},
        {"--click 100,100 --click -1,-1", "--click 100,100"},
        {"--click 100,100 --click 407,255", ""},
        {"--click 84,10 --click 131,10 --click 103,173", "--key up"},
        {"--click 199,140 --click 600,400 --click 77,199", "--key left"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Lcdshot(std::string(c.clicks) + " --window -o " + File("a.ppm")).status, 0);
        ASSERT_EQ(Lcdshot(std::string(c.sameAs) + " --window -o " + File("b.ppm")).status, 0);
        EXPECT_TRUE(ReadPpm(File("a.ppm")).rgb == ReadPpm(File("b.ppm")).rgb)
            << c.clicks << " should show what " << c.sameAs << " shows";
    }
}

// Someone who knows where the picture will go plants links there beforehand, under the
// names a temporary file could take, to have the write land in a file of theirs.
TEST_F(LcdshotTest, PlantedLinksRedirectNothing) {
    Spit(File("victim"), "precious");
    ToolOptions options;
    options.beforeStart = [&](pid_t pid) {
        for (const std::string& suffix :
             std::vector<std::string>{".partial-" + std::to_string(pid), ".tmp", "~"})
            fs::create_symlink(File("victim"), File("shot.png" + suffix));
    };
    ASSERT_EQ(Lcdshot("-o " + File("shot.png"), options).status, 0);
    EXPECT_TRUE(Slurp(File("victim")) == "precious") << "the picture went through a link";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File("shot.png"))));
    EXPECT_TRUE(IsPng(File("shot.png")));

    // A target that is itself a link is replaced by the picture; what it points to stays.
    fs::create_symlink(File("victim"), File("link.png"));
    ASSERT_EQ(Lcdshot("-o " + File("link.png")).status, 0);
    EXPECT_TRUE(Slurp(File("victim")) == "precious") << "the picture went through the link";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File("link.png"))));
    EXPECT_TRUE(IsPng(File("link.png")));

    // The picture has the permissions any new file gets here, not a private temporary's.
    Spit(File("plain"), "");
    EXPECT_EQ(fs::status(File("shot.png")).permissions(), fs::status(File("plain")).permissions());
}

TEST_F(LcdshotTest, TargetNamesUpToTheFileSystemsLimitWork) {
    const long limit = pathconf(m_dir.c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 8);
    const std::string name = std::string(static_cast<size_t>(limit) - 4, 'n') + ".ppm";
    ToolResult r = Lcdshot("-o " + File(name));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Listing(), std::vector<std::string>{name});
}

// What a failed write leaves: the result, the directory's names and the target's content.
struct FailedWrite {
    ToolResult run;
    std::vector<std::string> names;
    std::string content;
};

// The write fails on a file-size limit, which gives the writer EFBIG where a disk gives ENOSPC.
FailedWrite WriteOverLimit(const fs::path& dir, const std::string& target) {
    Spit(dir / target, "the old picture");
    ToolOptions options;
    options.limits = {{RLIMIT_FSIZE, 4096}};
    FailedWrite w{Lcdshot("--window --scale 2 -o " + (dir / target).string(), options), {}, {}};
    for (const auto& e : fs::directory_iterator(dir))
        w.names.push_back(e.path().filename().string());
    w.content = Slurp(dir / target);
    return w;
}

// The write fails on a truly full file system: a small one mounted over the directory in a
// private mount namespace, which only a shell inside it sees; it reports back through files.
bool WriteToFullDisk(const fs::path& dir, const fs::path& report, const std::string& target,
                     FailedWrite* w) {
    const std::string script =
        "mount -t tmpfs -o size=16k tmpfs \"$1\" || exit 99\n"
        "printf 'the old picture' > \"$1/$2\"\n"
        "\"$3\" --window --scale 2 -o \"$1/$2\"\n"
        "status=$?\n"
        "ls -A \"$1\" > \"$4/names\"; cat \"$1/$2\" > \"$4/content\"\n"
        "exit $status\n";
    w->run = RunTool({"/usr/bin/unshare", "-rm", "/bin/sh", "-c", script, "sh", dir.string(),
                      target, LCDSHOT_PATH, report.string()});
    if (w->run.status == 99 || !fs::exists(report / "names")) return false;
    std::istringstream names(Slurp(report / "names"));
    for (std::string n; std::getline(names, n);)
        w->names.push_back(n);
    w->content = Slurp(report / "content");
    return true;
}

TEST_F(LcdshotTest, AFailedWriteLeavesTheTargetAsItWasAndSaysSoOnce) {
    fs::create_directories(m_dir / "dir.png");
    ExpectOneErrorLine(Lcdshot("-o " + File("dir.png")), "lcdshot: cannot write '");
    EXPECT_TRUE(fs::is_directory(m_dir / "dir.png"));
    EXPECT_EQ(Listing(), std::vector<std::string>{"dir.png"});
    fs::remove(m_dir / "dir.png");

    fs::create_directories(m_dir / "disk");
    fs::create_directories(m_dir / "report");
    for (const std::string target : {"shot.png", "shot.ppm"}) {
        SCOPED_TRACE(target);
        FailedWrite limited = WriteOverLimit(m_dir / "disk", target);
        ExpectOneErrorLine(limited.run, "lcdshot: cannot write '");
        EXPECT_EQ(limited.names, std::vector<std::string>{target});
        EXPECT_EQ(limited.content, "the old picture");
        fs::remove(m_dir / "disk" / target);

        FailedWrite full;
        if (!WriteToFullDisk(m_dir / "disk", m_dir / "report", target, &full)) {
            std::printf("no private mount namespace here (%s): the full disk is not tried\n",
                        full.run.err.c_str());
            continue;
        }
        ExpectOneErrorLine(full.run, "lcdshot: cannot write '");
        EXPECT_NE(full.run.err.find("No space left on device"), std::string::npos);
        EXPECT_EQ(full.names, std::vector<std::string>{target});
        EXPECT_EQ(full.content, "the old picture");
    }
}

TEST_F(LcdshotTest, APictureTooLargeForTheMemoryIsAnError) {
    // 18400 x 10880 pixels need 800 MB. AddressSanitizer reserves far more address space than
    // any limit would leave, so under it its own allocator is limited instead.
    ToolOptions options;
#if defined(__SANITIZE_ADDRESS__)
    const char* asan = std::getenv("ASAN_OPTIONS");
    options.env = {{"ASAN_OPTIONS", std::string(asan ? asan : "") +
                                        ":allocator_may_return_null=1:max_allocation_size_mb=256"}};
#else
    options.limits = {{RLIMIT_AS, rlim_t{512} << 20}};
#endif
    ToolResult r = Lcdshot("--window --scale 32 -o " + File("big.png"), options);
    ExpectOneErrorLine(r, "lcdshot: not enough memory for a 18400 x 10880 picture");
    EXPECT_TRUE(Listing().empty());
}

}  // namespace
