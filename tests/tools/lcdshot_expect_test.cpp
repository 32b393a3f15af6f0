// lcdshot as an application's screen test: --expect holds the picture against a reference
// (0 equal, 1 differing, 2 no reference to be had), --diff shows where, and --wait, which lets
// time pass, changes nothing in an application without a timer.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/tools/lcdshot_fixture.h"
#include "tests/tools/reference_files.h"

namespace {

// Writes a binary PPM with one byte a sample. Each pixel is 0xRRGGBB and goes out red first:
// 0x123456 becomes the bytes 12 34 56, each cast keeping the low eight bits.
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
        // The bare LCD and the enlarged window, each in both formats. The second view writes its
        // reference over the first one's.
        for (const char* view : {"", "--window --scale 2 "}) {
            const std::string ref = File(std::string("ref.") + format);
            ASSERT_EQ(Lcdshot(std::string("--key up ") + view + "-o " + ref).status, 0);
            // The wait is only in the second run: five seconds more must leave the picture equal
            // to the reference made without them.
            const std::string again = std::string("--key up --wait 5000 ") + view;
            const ToolResult r = Lcdshot(again + "--expect " + ref);
            EXPECT_EQ(r.status, 0) << format << " " << view << r.err;
            EXPECT_EQ(r.err, "");
            // The counterpart: another key must give status 1, or a comparison that accepts
            // everything would pass.
            EXPECT_EQ(Lcdshot(std::string("--key down ") + view + "--expect " + ref).status, 1);
        }
    }
}

TEST_F(LcdshotTest, OnePixelChangedIsCaughtNamedAndMarked) {
    ASSERT_EQ(Lcdshot("--key up -o " + File("ref.ppm")).status, 0);
    Picture ref = ReadPpm(File("ref.ppm"));
    // Pixels lie row by row, so this is x = 10, y = 20: index 20 * 102 + 10 = 2050 on the LCD's
    // 102 columns.
    const uint32_t was = ref.rgb[20 * ref.width + 10];
    // Flipping the lowest bit of blue is the smallest change a pixel can have, so any tolerance in
    // the comparison would show here.
    ref.rgb[20 * ref.width + 10] = was ^ 0x000001;
    WritePpm(File("ref.ppm"), ref);

    const ToolResult r =
        Lcdshot("--key up --expect " + File("ref.ppm") + " --diff " + File("diff.ppm"));
    EXPECT_EQ(r.status, 1);
    char want[128];
    // The file was altered, not the screen: the expected colour is the flipped one, and the one
    // got is the original.
    std::snprintf(want, sizeof want,
                  "1 pixel differs; the first at (10, 20): expected #%06X, got #%06X", was ^ 1,
                  was);
    EXPECT_NE(r.err.find(want), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the difference, enlarged, is " + File("diff.ppm")), std::string::npos)
        << r.err;
    // Both messages above must share a single line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;

    // Eight times the LCD; the one pixel an 8 x 8 block in the colour of the side that is
    // darker there, the rest the faded reference.
    const Picture diff = ReadPpm(File("diff.ppm"));
    // Asserted before the loops, which index the reference by the diff's coordinates divided by 8.
    ASSERT_EQ(diff.width, ref.width * 8);
    ASSERT_EQ(diff.height, ref.height * 8);
    // If the original blue is odd, the flip made the reference one lower, hence darker, and the
    // block is red; if even, the picture is the darker side and the block is blue.
    const uint32_t changed = (was & 1) ? 0xE00000u : 0x0050FFu;
    for (int y = 0; y < diff.height; ++y) {
        for (int x = 0; x < diff.width; ++x) {
            const uint32_t e = ref.rgb[(y / 8) * ref.width + x / 8];
            // Moves each channel three quarters of the way to white: 0 becomes 765 / 4 = 191 and
            // 255 stays 255. The division binds before the shift, which puts the result back in
            // its channel.
            auto fade = [&](int shift) { return (((e >> shift) & 0xFF) + 3 * 255) / 4 << shift; };
            const uint32_t faded = fade(16) | fade(8) | fade(0);
            // Integer division makes this the columns 80 to 87 and the rows 160 to 167.
            const bool inBlock = x / 8 == 10 && y / 8 == 20;
            ASSERT_EQ(diff.rgb[y * diff.width + x], inBlock ? changed : faded) << x << "," << y;
        }
    }
}

TEST_F(LcdshotTest, AnEqualPictureWritesNoDiffAndAScreenTestSaysHowToRemake) {
    ASSERT_EQ(Lcdshot("--key up -o " + File("ref.png")).status, 0);
    const std::string diff = " --diff " + File("diff.png");
    // A diff is asked for but the pictures are equal, so the listing below must hold the reference
    // alone.
    EXPECT_EQ(Lcdshot("--key up --expect " + File("ref.png") + diff).status, 0);
    EXPECT_EQ(Listing(), std::vector<std::string>{"ref.png"});

    ToolOptions remake;
    // With this variable set a difference gets a second line, which ends in the variable's text as
    // it stands.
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

// The same picture as other programs write it: Netpbm's header as Netpbm defines it, and PNG in
// the values it stores, whatever it says of its gamma.
TEST_F(LcdshotTest, ThePictureInAnyEncodingEqualsIt) {
    ASSERT_EQ(Lcdshot("--key up -o " + File("ref.ppm")).status, 0);
    const Picture ref = ReadPpm(File("ref.ppm"));
    struct PpmCase {
        const char* header;
        int maxval;
    };
    // The second header ends comments with a newline or a carriage return and separates numbers
    // with tabs and comments. A maxval above 255 means two bytes a sample; 1000 is no multiple of
    // 255, so the 8-bit values come back only by rounding.
    const PpmCase ppms[] = {
        {"P6 102 64 255\n", 255},
        {"P6#made by hand\n#\r102#wide\n\t64\r255#and the raster follows\n", 255},
        {"P6\n102 64\n65535\n", 65535},
        {"P6\n102 64\n1000\n", 1000},
    };
    for (const PpmCase& c : ppms) {
        WritePpmAs(File("as.ppm"), ref, c.header, c.maxval);
        const ToolResult r = Lcdshot("--key up --expect " + File("as.ppm"));
        EXPECT_EQ(r.status, 0) << c.header << r.err;
    }
    // The palette case relies on the screen having at most 256 colours, all that a PNG palette can
    // hold.
    const PngKind pngs[] = {
        {"16-bit, no colour chunk", 16, PNG_COLOR_TYPE_RGB},
        {"a gamma of 1", 8, PNG_COLOR_TYPE_RGB, false, 1.0},
        {"palette, interlaced", 8, PNG_COLOR_TYPE_PALETTE, true},
        {"16-bit with alpha, interlaced, a gamma of 0.8", 16, PNG_COLOR_TYPE_RGB_ALPHA, true, 0.8},
    };
    for (const PngKind& kind : pngs) {
        WritePngAs(File("as.png"), ref, kind);
        const ToolResult r = Lcdshot("--key up --expect " + File("as.png"));
        EXPECT_EQ(r.status, 0) << kind.name << ": " << r.err;
    }
}

// Headers that ask for gigabytes (a PNG bomb's among them): the size differs from the picture's,
// which is all that is read. Memory is limited so that reading on would fail, not swap.
TEST_F(LcdshotTest, AReferenceOfAnotherSizeIsKnownByItsHeaderAlone) {
    // No raster follows. Reading one would take 32768 * 32768 * 3 bytes, 3 GiB.
    std::ofstream(File("huge.ppm"), std::ios::binary) << "P6 32768 32768 255\n";
    WritePngHeader(File("huge.png"), 32768, 32768, 8, PNG_COLOR_TYPE_RGB_ALPHA);
    // At one bit a pixel the rows pack into 128 MiB, which the limit below would allow; expanded
    // to four bytes a pixel they would need 4 GiB.
    WritePngHeader(File("bomb.png"), 32768, 32768, 1, PNG_COLOR_TYPE_GRAY);
    ToolOptions options;
#if defined(__SANITIZE_ADDRESS__)
    // Options already in the environment are kept and the new ones put behind them.
    // AddressSanitizer reserves too much address space for RLIMIT_AS to be usable, so its
    // allocator is limited instead.
    const char* asan = std::getenv("ASAN_OPTIONS");
    options.env = {{"ASAN_OPTIONS", std::string(asan ? asan : "") +
                                        ":allocator_may_return_null=1:max_allocation_size_mb=256"}};
#else
    options.limits = {{RLIMIT_AS, rlim_t{512} << 20}};
#endif
    for (const char* ref : {"huge.ppm", "huge.png", "bomb.png"}) {
        const ToolResult r =
            Lcdshot("--expect " + File(ref) + " --diff " + File("diff.ppm"), options);
        // A wrong size is a difference, status 1, not an unreadable reference, status 2.
        EXPECT_EQ(r.status, 1) << ref << ": " << r.err;
        EXPECT_NE(r.err.find("the picture is 102 x 64, the reference 32768 x 32768"),
                  std::string::npos)
            << r.err;
        // Every pixel differs: the diff is the picture's size, enlarged, all red.
        const Picture diff = ReadPpm(File("diff.ppm"));
        EXPECT_EQ(diff.width, 102 * 8);
        EXPECT_EQ(diff.rgb, std::vector<uint32_t>(102 * 8 * 64 * 8, 0xE00000u)) << ref;
    }
}

TEST_F(LcdshotTest, WithoutAReadableReferenceNothingRunsAndNothingIsWritten) {
    std::ofstream(File("garbage.png")) << "not a picture";
    // The header promises 102 * 64 * 3 = 19584 bytes and three follow.
    std::ofstream(File("short.ppm")) << "P6\n102 64\n255\nabc";
    std::ofstream(File("plain.ppm")) << "P3\n102 64\n255\n0 0 0";
    std::ofstream(File("maxval.ppm")) << "P6\n102 64\n65536\n";
    // The raster has its full length, so only the sample value 2, above the maxval 1, can be the
    // reason for refusal.
    std::ofstream(File("bright.ppm")) << "P6\n102 64\n1\n" << std::string(102 * 64 * 3, '\2');
    fs::create_directory(m_dir / "dir.png");
    // Nobody writes to this FIFO: a plain open for reading would wait for ever, so its kind must
    // be found out first. Reading /dev/zero, linked below, would never reach an end.
    ASSERT_EQ(mkfifo(File("fifo.ppm").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", File("zero.ppm"));
    struct Case {
        const char* ref;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.png", "No such file or directory"},
        {"garbage.png", "Not a PNG file"},
        {"short.ppm", "the PPM ends early"},
        {"plain.ppm", "not a binary PPM (its first bytes are not P6)"},
        {"maxval.ppm", "the PPM's maxval is not from 1 to 65535"},
        {"bright.ppm", "the PPM has a sample above its maxval 1"},
        {"dir.png", "it is a directory"},
        {"fifo.ppm", "it is a FIFO (a named pipe), not a file"},
        {"zero.ppm", "it is a device, not a file"},
    };
    // Taken after all the references are prepared, so that any name added later comes from
    // lcdshot.
    const std::vector<std::string> before = Listing();
    for (const Case& c : cases) {
        // Both outputs are asked for, so the unchanged listing rules out the picture as well as
        // the diff.
        const ToolResult r = Lcdshot("-o " + File("out.png") + " --expect " + File(c.ref) +
                                     " --diff " + File("d.png"));
        EXPECT_EQ(r.status, 2) << c.ref;
        // Compares the whole of stderr, so a message of a library beside this line would fail the
        // test.
        EXPECT_EQ(r.err, "lcdshot: cannot read '" + File(c.ref) + "': " + c.reason + "\n");
        EXPECT_EQ(Listing(), before) << c.ref;
    }
}

}  // namespace
