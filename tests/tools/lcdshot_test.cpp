// lcdshot as its users run it: a command line in, a picture file or a one-line error out.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/converter/conv.h"
#include "lcd/lcd.h"
#include "tests/tools/lcdshot_fixture.h"

namespace {

TEST_F(LcdshotTest, KeysGiveTheLcdAsTheConverterDrawsIt) {
    ASSERT_EQ(
        Lcdshot("--key up --key left --key down --key down --key side-upper -o " + File("a.ppm"))
            .status,
        0);
    // The expected picture is drawn in this process by calling the converter's functions in the
    // order the keys were given above; what they leave in g_bmpLcd is then compared pixel by pixel
    // with the file.
    LcdCreate();
    LcdClear();
    ConvStart();
    for (auto key : {ConvUp, ConvLeft, ConvDown, ConvDown, ConvSideUpper})
        key();
    Picture p = ReadPpm(File("a.ppm"));
    // The size is asserted first, which ends the test on a mismatch, because the loop indexes
    // p.rgb by LCD_WIDTH and LCD_HEIGHT and not by the picture's own size.
    ASSERT_EQ(p.width, LCD_WIDTH);
    ASSERT_EQ(p.height, LCD_HEIGHT);
    for (int y = 0; y < LCD_HEIGHT; ++y)
        for (int x = 0; x < LCD_WIDTH; ++x)
            ASSERT_EQ(p.rgb[y * LCD_WIDTH + x], g_bmpLcd.Row(y)[x]) << x << "," << y;
}

TEST_F(LcdshotTest, ClicksRunThroughTheWindowsHitMap) {
    // Up, left and the knob (the body: a drag, nothing changes) give what two keys give.
    ASSERT_EQ(Lcdshot("--click 103,173 --click 77,199 --click 103,200 -o " + File("c.ppm")).status,
              0);
    ASSERT_EQ(Lcdshot("--key up --key left -o " + File("k.ppm")).status, 0);
    EXPECT_EQ(ReadPpm(File("c.ppm")).rgb, ReadPpm(File("k.ppm")).rgb);
}

TEST_F(LcdshotTest, WindowPicturesFollowTheView) {
    ASSERT_EQ(Lcdshot("--window -o " + File("w.ppm")).status, 0);
    ASSERT_EQ(Lcdshot("--click 100,100 --window -o " + File("z.ppm")).status, 0);
    ASSERT_EQ(Lcdshot("--scale 4 -o " + File("l.ppm")).status, 0);
    Picture device = ReadPpm(File("w.ppm")), zoomed = ReadPpm(File("z.ppm")),
            lcd4 = ReadPpm(File("l.ppm"));
    ASSERT_EQ(device.width, 575);
    ASSERT_EQ(device.height, 340);
    EXPECT_EQ(device.rgb[0], 0u) << "outside the outline: black";
    // The LCD starts at (54, 82) in the device view, so window pixel (100, 100) is LCD pixel (46,
    // 18). At scale 4 that is (184, 72) in a picture 408 wide: index 72 * 408 + 184 = 29560.
    EXPECT_EQ(device.rgb[100 * 575 + 100], lcd4.rgb[(100 - 82) * 4 * 408 + (100 - 54) * 4]);
    EXPECT_EQ(device.rgb[80 * 575 + 53], 0x99CC66u) << "the glass";
    ASSERT_EQ(zoomed.width, 575);
    // The enlarged view keeps the window's size, with the scale 4 LCD, 408 x 256, in its top left
    // corner and black in the rest. The condition also keeps the index inside lcd4.
    for (int y = 0; y < 340; ++y)
        for (int x = 0; x < 575; ++x)
            ASSERT_EQ(zoomed.rgb[y * 575 + x], x < 408 && y < 256 ? lcd4.rgb[y * 408 + x] : 0u)
                << x << "," << y;
    // A second click anywhere restores the device view.
    ASSERT_EQ(Lcdshot("--click 100,100 --click 400,250 --window -o " + File("r.ppm")).status, 0);
    EXPECT_EQ(ReadPpm(File("r.ppm")).rgb, device.rgb);
}

TEST_F(LcdshotTest, PngHasAlphaOutsideTheShape) {
    ASSERT_EQ(Lcdshot("--window -o " + File("w.png")).status, 0);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, File("w.png").c_str()));
    // The format is set after the header is read, since that call fills in the file's own, and
    // before PNG_IMAGE_SIZE, which derives the buffer's size from it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    ASSERT_EQ(image.width, 575u);
    ASSERT_EQ(image.height, 340u);
    auto alpha = [&](int x, int y) { return pixels[(y * 575 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);
    // Two neighbours on row 10 pin the outline to the pixel: alpha goes from 0 at x = 84 to 255 at
    // x = 85.
    EXPECT_EQ(alpha(84, 10), 0);
    EXPECT_EQ(alpha(85, 10), 255);
    EXPECT_EQ(alpha(300, 300), 0);
}

TEST_F(LcdshotTest, BadArgumentsGiveOneLineExitTwoAndNoFile) {
    const char* cases[] = {
        "--key sideways -o F.png",
        "--scale 0 -o F.png",
        "--scale 4x -o F.png",
        "--scale 33 -o F.png",
        "--click 5 -o F.png",
        "--click a,b -o F.png",
        "--key",
        "-o F.gif",
        "--frobnicate -o F.png",
        "--key up",
        "-o /nonexistent-dir/F.png",
        "-o F.png -o G.png",
        "--scale 2 -o F.png --scale 3",
        "--wait -1 -o F.png",
        "--wait 1s -o F.png",
        "--wait 86400000 --wait 1 -o F.png",
        "--wait 50000000 --key up --wait 50000000 -o F.png",
        "--diff G.png -o F.png",
        "--expect F.gif",
        "--expect F.png --expect G.png",
    };
    for (std::string args : cases) {
        // The letter alone is replaced, so F.png becomes a path in the test's directory, where a
        // file left behind would be noticed. The case with /nonexistent-dir keeps its path.
        for (const char* name : {"F.", "G."}) {
            size_t at = args.find(name);
            if (at != std::string::npos && args.find("/nonexistent") == std::string::npos)
                args.replace(at, 1, File(std::string(name, 1)));
        }
        ToolResult r = Lcdshot(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
        EXPECT_EQ(r.err.rfind("lcdshot: ", 0), 0u) << r.err;
        EXPECT_TRUE(fs::is_empty(m_dir)) << args << " left a file behind";
    }
}

// Numbers are digits alone: a blank, a sign or anything else before or after one is refused,
// as strtol alone would take leading blanks and a plus sign.
TEST_F(LcdshotTest, NumbersAreDigitsAlone) {
    const std::vector<std::string> cases[] = {
        {"--scale", " 2"},   {"--scale", "2 "},   {"--scale", "+2"},    {"--wait", " 5"},
        {"--wait", "5\t"},   {"--wait", "+5"},    {"--wait", "-0"},     {"--click", " 5,6"},
        {"--click", "5, 6"}, {"--click", "5 ,6"}, {"--click", "5,6 "},  {"--click", "+5,6"},
        {"--click", "5,"},   {"--click", "-,6"},  {"--click", "5,6,7"},
    };
    for (const std::vector<std::string>& c : cases) {
        // The argument list is built here rather than through Lcdshot, whose splitting at spaces
        // would drop the blanks under test: " 2" would arrive as "2".
        std::vector<std::string> argv = {LCDSHOT_PATH, c[0], c[1], "-o", File("F.png")};
        const ToolResult r = RunTool(argv);
        EXPECT_EQ(r.status, 2) << c[0] << " '" << c[1] << "'";
        EXPECT_EQ(r.err.rfind("lcdshot: bad ", 0), 0u) << r.err;
        EXPECT_TRUE(fs::is_empty(m_dir));
    }
    // A minus is accepted in a click's coordinates, as are points far outside the window; as a
    // wait, -0 is refused above.
    for (const char* click : {"-5,-6", "0,0", "100000,-100000"})
        EXPECT_EQ(RunTool({LCDSHOT_PATH, "--click", click, "-o", File("F.png")}).status, 0)
            << click;
}

}  // namespace
