// LcdSave and LcdLoad: round trips, the limits on keys and sizes, and the folder store's
// files: damaged or foreign ones, a folder that cannot be made, and a save killed midway.
#include "lcd/settings.h"

#include <gtest/gtest.h>
#include <wristsim/lcd.h>

#include <cstdio>
#include <string>

#include "lcd/folder_store.h"

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
// Turns on the folder tests below, which need mkdtemp, fork and signals.
#define WRISTSIM_POSIX_FILES 1
#endif

namespace {

TEST(LcdSettings, ValuesComeBackExactlyAndOnlyAtTheirOwnSize) {
    LcdMemoryStore store;
    LcdSetStore(&store);
    // Zero bytes and a newline would be lost or cut short if the value were handled as text
    // anywhere on the way.
    const unsigned char value[5] = {0, 1, 0xFF, '\n', 0};
    ASSERT_TRUE(LcdSave("a-key_1.v", value, sizeof value));
    unsigned char back[5] = {};
    EXPECT_TRUE(LcdLoad("a-key_1.v", back, sizeof back));
    EXPECT_EQ(std::string(back, back + 5), std::string(value, value + 5));
    unsigned char other[4] = {9, 9, 9, 9};
    // Five bytes were saved and four are asked for: the load fails and leaves the buffer alone
    // instead of giving a part.
    EXPECT_FALSE(LcdLoad("a-key_1.v", other, sizeof other));  // another size
    EXPECT_EQ(other[0], 9);
    EXPECT_FALSE(LcdLoad("never-saved", back, sizeof back));
    // An empty value counts as saved, unlike a key never used, and needs no buffer.
    EXPECT_TRUE(LcdSave("empty", nullptr, 0));
    EXPECT_TRUE(LcdLoad("empty", nullptr, 0));
    ASSERT_TRUE(LcdSave("a-key_1.v", "xy", 2));  // replaced whole
    char two[2];
    EXPECT_TRUE(LcdLoad("a-key_1.v", two, 2));
    EXPECT_EQ(std::string(two, 2), "xy");
    // The store is a local of this test, so it is unset before it goes away.
    LcdSetStore(nullptr);
}

// Both calls check the key. A single dot inside a key is allowed, as in a.b, but not a leading one
// or two in a row.
TEST(LcdSettings, KeysAndSizesOutsideTheLimitsAnswerFalseAndWriteNothing) {
    LcdMemoryStore store;
    LcdSetStore(&store);
    const std::string longest(kLcdMaxKeyLength, 'k');
    const char* refused[] = {nullptr, "",      ".hidden", "a/b",       "a\\b",      "..",
                             "a..b",  "../up", "a b",     "tab\there", "new\nline", "caf\xC3\xA9",
                             "C:x",   "star*"};
    char byte = 'x';
    for (const char* key : refused) {
        EXPECT_FALSE(LcdSave(key, &byte, 1)) << (key ? key : "(null)");
        EXPECT_FALSE(LcdLoad(key, &byte, 1)) << (key ? key : "(null)");
    }
    // One character over the longest key is refused and the longest itself is taken; the value
    // sizes below are tried at their limit in the same way.
    EXPECT_FALSE(LcdSave((longest + "k").c_str(), &byte, 1));
    EXPECT_TRUE(LcdSave(longest.c_str(), &byte, 1));
    EXPECT_TRUE(LcdSave("a.b", &byte, 1));
    const std::string big(kLcdMaxValueBytes + 1, 'v');
    EXPECT_FALSE(LcdSave("big", big.data(), big.size()));
    EXPECT_TRUE(LcdSave("big", big.data(), kLcdMaxValueBytes));
    EXPECT_FALSE(LcdSave("null", nullptr, 1));
    std::string read;
    // Asks the store itself, so a refused save that had still written something would show.
    EXPECT_FALSE(store.Load("null", &read));
    LcdSetStore(nullptr);
}

TEST(LcdSettings, AFileIsOursOnlyWhenItsHeaderSizeAndChecksumAgree) {
    const std::string good = LcdFolderStore::Encode("hello");
    std::string value;
    ASSERT_TRUE(LcdFolderStore::Decode(good, &value));
    EXPECT_EQ(value, "hello");
    std::string flipped = good;
    flipped.back() ^= 1;
    // Each of these breaks one thing, such as the length or the last byte. The one with the number
    // 2 swaps the first 19 bytes for a line just as long, so the size alone cannot give it away.
    const std::string damaged[] = {"",
                                   "hello",
                                   good.substr(0, good.size() - 1),
                                   good + "!",
                                   flipped,
                                   "wristsim setting 2\n" + good.substr(19),
                                   std::string(good.size(), '\0')};
    for (const std::string& bytes : damaged) {
        // Set again for each case, to show that a failed decode does not touch the output.
        value = "kept";
        EXPECT_FALSE(LcdFolderStore::Decode(bytes, &value)) << bytes.size() << " bytes";
        EXPECT_EQ(value, "kept");
    }
}

// Slashes, backslashes and spaces turn into underscores, which makes ../.. one plain name. A bare
// .. has nothing to replace and gets an underscore in front, and a null name becomes a single
// underscore.
TEST(LcdSettings, AnApplicationsFolderNameIsNeverAPath) {
    const char* names[][2] = {{"Watch", "Watch"}, {"LCD gallery", "LCD_gallery"},
                              {"../..", ".._.."}, {"..", "_.."},
                              {nullptr, "_"},     {"a/b\\c", "a_b_c"}};
    for (const auto& n : names)
        EXPECT_EQ(LcdAppFolderName(n[0]), n[1]);
}

#ifdef WRISTSIM_POSIX_FILES

// Gives each test a new temporary folder and removes it afterwards, so no files pass from one test
// to the next.
class LcdFolderSettings : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the X's, so this must be an array of its own and
        // not a pointer to a literal.
        char dir[] = "/tmp/wristsim-settings-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_root = dir;
    }
    void TearDown() override {
        // The stores of these tests are locals of the test bodies, so the pointer must not stay
        // set for the next test.
        LcdSetStore(nullptr);
        std::system(("rm -rf '" + m_root + "'").c_str());
    }
    // Puts raw bytes under a key's file name, going round the store. The app folder must already
    // exist, which takes an earlier save, because a stream does not make folders.
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(m_root + "/app/" + name, std::ios::binary) << bytes;
    }
    std::string m_root;
};

TEST_F(LcdFolderSettings, ValuesGoInFilesOfTheFolderMadeOnTheFirstSave) {
    LcdFolderStore store(m_root + "/app");
    LcdSetStore(&store);
    int value = 42;
    ASSERT_TRUE(LcdSave("answer", &value, sizeof value));
    value = 0;
    // A second store on the same folder shares nothing with the first but the files, so the value
    // must come from the disk.
    LcdFolderStore again(m_root + "/app");  // the next run
    LcdSetStore(&again);
    EXPECT_TRUE(LcdLoad("answer", &value, sizeof value));
    EXPECT_EQ(value, 42);
    // Damaged and foreign files read as no value and are left alone.
    Write("damaged", LcdFolderStore::Encode("four").substr(0, 20));
    Write("foreign", "not ours at all");
    Write("huge", std::string(2 * kLcdMaxValueBytes, 'x'));
    for (const char* key : {"damaged", "foreign", "huge"}) {
        // Four bytes is the size of the value in the damaged file, so a wrong size is not what
        // makes that load fail.
        char four[4] = {'k', 'e', 'p', 't'};
        EXPECT_FALSE(LcdLoad(key, four, sizeof four)) << key;
        EXPECT_EQ(std::string(four, 4), "kept");
    }
}

// A plain file stands where a parent folder is needed, so the folder below it cannot be made.
TEST_F(LcdFolderSettings, AFolderThatCannotBeMadeAnswersFalse) {
    std::ofstream(m_root + "/file") << "a file where the folder would be";
    LcdFolderStore store(m_root + "/file/app");
    LcdSetStore(&store);
    int value = 1;
    EXPECT_FALSE(LcdSave("k", &value, sizeof value));
    EXPECT_FALSE(LcdLoad("k", &value, sizeof value));
    LcdFolderStore nowhere("");  // no home
    LcdSetStore(&nowhere);
    EXPECT_FALSE(LcdSave("k", &value, sizeof value));
}

// A child saves two values in turn, each all one byte, until it is killed; whenever that is,
// what the next run reads is one of them whole.
TEST_F(LcdFolderSettings, ASaveKilledMidwayLeavesTheOldValueOrTheNewNeverAMix) {
    // Values of the largest size keep each write going as long as possible, and one repeated byte
    // makes a mix of the two easy to tell.
    const std::string a(kLcdMaxValueBytes, 'a'), b(kLcdMaxValueBytes, 'b');
    LcdFolderStore store(m_root + "/app");
    // Makes the folder and a first value, so there is something whole to read even if the child
    // dies before its first save is done.
    ASSERT_TRUE(store.Save("v", a));
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end, so the child never returns into the test runner.
            for (int i = 0;; ++i)
                store.Save("v", i % 2 ? a : b);
        }
        // The wait grows from 1 ms to 14.3 ms over the twenty rounds, so the kills land at
        // different points of a save.
        usleep(static_cast<useconds_t>(1000 + round * 700));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so that nothing is still writing when the value is
        // read.
        waitpid(child, nullptr, 0);
        std::string read;
        ASSERT_TRUE(store.Load("v", &read)) << "round " << round;
        EXPECT_TRUE(read == a || read == b) << "round " << round;
    }
}

#endif

}  // namespace
