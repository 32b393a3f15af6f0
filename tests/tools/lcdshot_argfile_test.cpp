// lcdshot @FILE: the arguments of a file, as a recorded session writes them, give the picture
// the same arguments give on the command line; a file that cannot be read or holds what it
// must not is one line on stderr, status 2, and nothing written.
#include <gtest/gtest.h>

#include "tests/tools/lcdshot_fixture.h"

namespace {

// Reads the whole file byte for byte, so that two PNGs are compared exactly as they lie on disk. A
// file that cannot be opened gives an empty string, not an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(LcdshotTest, AnArgumentFileGivesThePictureOfTheSameArguments) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"plain", "--key up\n--wait 500\n--click 100,100\n--window\n"},
        {"comments and blanks",
         "# a session\n\n  --key up   \n\t# indented\n--wait 500\n"
         "--click 100,100\n--window"},
        {"carriage returns", "--key up\r\n--wait 500\r\n--click 100,100\r\n--window\r\n"},
        {"one word a line", "--key\nup\n--wait\n500\n--click\n100,100\n--window\n"},
    };
    // Made once and asserted: every case below is compared with this picture.
    ASSERT_EQ(
        Lcdshot("--key up --wait 500 --click 100,100 --window -o " + File("direct.png")).status, 0);
    for (const auto& c : cases) {
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // lcdshot starts. Binary keeps each line ending as the case spells it.
        std::ofstream(File("session.args"), std::ios::binary) << c.text;
        const ToolResult r = Lcdshot("@" + File("session.args") + " -o " + File("file.png"));
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(Slurp(File("file.png")), Slurp(File("direct.png"))) << c.name;
    }
}

TEST_F(LcdshotTest, AValueKeepsItsBlanksAndFilesAndArgumentsMix) {
    // Only the blank after -o separates here: the rest of the line, with the blank in "my
    // screen.png", is one value.
    std::ofstream(File("out.args")) << "-o " << File("my screen.png") << "\n";
    std::ofstream(File("keys.args")) << "--key up\n";
    // One press of up comes from the file and one from the command line, which must add up to the
    // two presses of the direct run.
    ASSERT_EQ(Lcdshot("@" + File("keys.args") + " --key up @" + File("out.args")).status, 0);
    ASSERT_EQ(Lcdshot("--key up --key up -o " + File("direct.png")).status, 0);
    EXPECT_EQ(Slurp(File("my screen.png")), Slurp(File("direct.png")));
}

TEST_F(LcdshotTest, AnArgumentFileThatCannotBeUsedIsOneLineAndNoPicture) {
    const struct {
        const char* name;
        // A std::string because one case holds a NUL: its length of 10 is given, where a plain
        // literal would end after the 7 characters of "--key u".
        std::string text;  // empty: no file at all
        const char* says;
    } cases[] = {
        {"missing", "", "lcdshot: cannot read the arguments in '"},
        {"a file named inside", "--key up\n@other.args\n", "lcdshot: line 2 of '"},
        {"a NUL byte", std::string("--key u\0p\n", 10), "lcdshot: line 1 of '"},
        {"too long", std::string(1100000, '#'), "lcdshot: the arguments in '"},
        {"a bad argument inside", "--key sideways\n", "lcdshot: unknown key 'sideways'"},
    };
    for (const auto& c : cases) {
        fs::remove(File("bad.args"));
        if (!c.text.empty()) std::ofstream(File("bad.args"), std::ios::binary) << c.text;
        const ToolResult r = Lcdshot("@" + File("bad.args") + " -o " + File("x.png"));
        EXPECT_EQ(r.status, 2) << c.name;
        const std::vector<std::string> lines = r.ErrLines();
        ASSERT_EQ(lines.size(), 1u) << c.name << ": " << r.err;
        // rfind from position 0 can match only at the start, so this tests a prefix and leaves the
        // file's name and the reason open.
        EXPECT_EQ(lines[0].rfind(c.says, 0), 0u) << c.name << ": " << lines[0];
        EXPECT_FALSE(fs::exists(File("x.png"))) << c.name;
    }
}

}  // namespace
