// lcdshot as an application's screen test: --expect holds the picture against a reference
// (0 equal, 1 differing, 2 no reference to be had), --diff shows where, and --wait, which lets
// time pass, changes nothing in an application without a timer.
#include <gtest/gtest.h>

#include "tests/tools/lcdshot_fixture.h"

namespace {

void WritePpm(const fs::path& path, const Picture& p) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << p.width << " " << p.height << "\n255\n";
    for (uint32_t c : p.rgb) {
        const char bytes[3] = {char(c >> 16), char(c >> 8), char(c)};
        out.write(bytes, 3);
    }
}

TEST_F(LcdshotTest, ThePictureItWroteIsWhatItExpects) {
    for (const char* format : {"png", "ppm"}) {
        for (const char* view : {"", "--window --scale 2 "}) {
            const std::string ref = File(std::string("ref.") + format);
            ASSERT_EQ(Lcdshot(std::string("--key up ") + view + "-o " + ref).status, 0);
            const std::string again = std::string("--key up --wait 5000 ") + view;
            const ToolResult r = Lcdshot(again + "--expect " + ref);
            EXPECT_EQ(r.status, 0) << format << " " << view << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(Lcdshot(std::string("--key down ") + view + "--expect " + ref).status, 1);
        }
    }
}

TEST_F(LcdshotTest, OnePixelChangedIsCaughtNamedAndMarked) {
    ASSERT_EQ(Lcdshot("--key up -o " + File("ref.ppm")).status, 0);
    Picture ref = ReadPpm(File("ref.ppm"));
    const uint32_t was = ref.rgb[20 * ref.width + 10];
    ref.rgb[20 * ref.width + 10] = was ^ 0x000001;
    WritePpm(File("ref.ppm"), ref);

    const ToolResult r =
        Lcdshot("--key up --expect " + File("ref.ppm") + " --diff " + File("diff.ppm"));
    EXPECT_EQ(r.status, 1);
    char want[128];
    std::snprintf(want, sizeof want,
                  "1 pixel differs; the first at (10, 20): expected #%06X, got #%06X", was ^ 1,
                  was);
    EXPECT_NE(r.err.find(want), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the difference, enlarged, is " + File("diff.ppm")), std::string::npos)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;

    // Eight times the LCD; the one pixel an 8 x 8 block in the colour of the side that is
    // darker there, the rest the faded reference.
    const Picture diff = ReadPpm(File("diff.ppm"));
    ASSERT_EQ(diff.width, ref.width * 8);
    ASSERT_EQ(diff.height, ref.height * 8);
    const uint32_t changed = (was & 1) ? 0xE00000u : 0x0050FFu;
    for (int y = 0; y < diff.height; ++y) {
        for (int x = 0; x < diff.width; ++x) {
            const uint32_t e = ref.rgb[(y / 8) * ref.width + x / 8];
            auto fade = [&](int shift) { return (((e >> shift) & 0xFF) + 3 * 255) / 4 << shift; };
            const uint32_t faded = fade(16) | fade(8) | fade(0);
            const bool inBlock = x / 8 == 10 && y / 8 == 20;
            ASSERT_EQ(diff.rgb[y * diff.width + x], inBlock ? changed : faded) << x << "," << y;
        }
    }
}

TEST_F(LcdshotTest, AnEqualPictureWritesNoDiffAndAScreenTestSaysHowToRemake) {
    ASSERT_EQ(Lcdshot("--key up -o " + File("ref.png")).status, 0);
    const std::string diff = " --diff " + File("diff.png");
    EXPECT_EQ(Lcdshot("--key up --expect " + File("ref.png") + diff).status, 0);
    EXPECT_EQ(Listing(), std::vector<std::string>{"ref.png"});

    ToolOptions remake;
    remake.env = {{"WRISTSIM_SCREENS_REMAKE", "cmake --build b --target app-screens"}};
    const ToolResult r = Lcdshot("--key down --expect " + File("ref.png") + diff, remake);
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = r.ErrLines();
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[1],
              "lcdshot: if the change is meant, write the references anew: "
              "cmake --build b --target app-screens");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"diff.png", "ref.png"}));
}

TEST_F(LcdshotTest, APictureOfAnotherSizeDiffersAndSaysHow) {
    ASSERT_EQ(Lcdshot("-o " + File("lcd.png")).status, 0);
    const ToolResult r = Lcdshot("--window --expect " + File("lcd.png"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the picture is 575 x 340, the reference 102 x 64"), std::string::npos)
        << r.err;
}

TEST_F(LcdshotTest, WithoutAReadableReferenceNothingRunsAndNothingIsWritten) {
    std::ofstream(File("garbage.png")) << "not a picture";
    std::ofstream(File("short.ppm")) << "P6\n102 64\n255\nabc";
    for (const char* ref : {"missing.png", "garbage.png", "short.ppm", "missing.ppm"}) {
        const ToolResult r = Lcdshot("-o " + File("out.png") + " --expect " + File(ref) +
                                     " --diff " + File("d.png"));
        EXPECT_EQ(r.status, 2) << ref;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << ref << ": " << r.err;
        EXPECT_EQ(r.err.rfind("lcdshot: cannot read", 0), 0u) << r.err;
        EXPECT_EQ(Listing(), (std::vector<std::string>{"garbage.png", "short.ppm"})) << ref;
    }
}

}  // namespace
