// The committed picture, icon and region data are exactly what the generator draws: a fresh
// run into a scratch directory must reproduce them byte for byte.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/res/res_bytes.h"

namespace {

// Owns a fresh directory for the length of one test; Path() is empty if it could not be created,
// so a test asserts on that before using it.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = testing::TempDir() + "skingenXXXXXX";
        // mkdtemp writes the unique name over the six X characters in place, so pattern holds the
        // real path after a successful call.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchDir() {
        // rmdir removes only an empty directory, so the generator's outputs have to go first. A
        // new output file must be added to this list too.
        for (const char* f : {"skin.bmp", "device.ico", "background.rgn"})
            std::remove((path_ + "/" + f).c_str());
        rmdir(path_.c_str());
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

int RunGenerator(const std::string& args) {
    // The shell splits args into words, so a path needs quotes to stay one argument. The result is
    // 0 only if the generator ran and exited with 0.
    return std::system((std::string(SKINGEN_PATH) + " " + args + " 2>/dev/null").c_str());
}

TEST(Generator, ReproducesTheCommittedFiles) {
    ScratchDir dir;
    ASSERT_FALSE(dir.Path().empty());
    ASSERT_EQ(RunGenerator("'" + dir.Path() + "'"), 0);
    for (const char* name : {"skin.bmp", "device.ico", "background.rgn"}) {
        bool ok = false;
        Bytes fresh = ReadFile(dir.Path() + "/" + name, &ok);
        ASSERT_TRUE(ok) << name << " not written";
        Bytes committed = ReadCommitted(name);
        size_t at = 0;
        // Stops at the first differing byte, or at the shorter length when one file is the
        // beginning of the other.
        while (at < fresh.size() && at < committed.size() && fresh[at] == committed[at])
            ++at;
        EXPECT_TRUE(fresh == committed)
            << "res/" << name << " differs from the generator's output at byte " << at << " (sizes "
            << committed.size() << " and " << fresh.size()
            << "); rerun the generator (target res_regenerate)";
    }
}

TEST(Generator, FailsCleanlyWithoutAPlaceToWrite) {
    EXPECT_NE(RunGenerator(""), 0) << "no output directory";
    EXPECT_NE(RunGenerator("/nonexistent/dir"), 0);
    EXPECT_NE(RunGenerator("a b"), 0) << "two output directories";
}

}  // namespace
