// The reference readers on files made here: Netpbm's header in every spelling Netpbm allows,
// its samples scaled to 8 bits exactly, and the headers and files that are refused. These run
// in the Windows build too, under Wine.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/image_decode.h"
#include "tools/image_file.h"

namespace {

namespace fs = std::filesystem;

// A file of the test's own in the temporary directory.
fs::path TempFile(const std::string& name) {
    // The process id keeps test programs that run at the same time from writing each other's
    // files.
    return fs::temp_directory_path() / ("image-read-" + std::to_string(getpid()) + "-" + name);
}

// One file and what reading it must give: where reason is null the pixels are compared, otherwise
// the exact error text is.
struct PpmCase {
    const char* name;
    std::string bytes;
    std::vector<uint32_t> pixels;  // 3 x 1, or empty when the reason below is the error
    const char* reason = nullptr;
};

// DecodePpm takes an open stream, so this opens the file, which must exist, and closes it whatever
// the outcome. Binary mode matters on Windows, where text mode would alter line ends inside the
// samples.
ReadOutcome DecodePpmFile(const fs::path& path, int width, int height, RgbaImage* image,
                          std::vector<uint32_t>* pixels, std::string* error) {
    FILE* f = std::fopen(path.string().c_str(), "rb");
    const ReadOutcome outcome = DecodePpm(f, width, height, image, pixels, error);
    std::fclose(f);
    return outcome;
}

// Appends byte by byte, so a 0 becomes part of the string instead of ending it.
std::string Samples(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

TEST(ImageRead, NetpbmAsNetpbmDefinesIt) {
    // Colours are 0xRRGGBB without alpha; the comparison below adds the opaque alpha byte.
    const std::vector<uint32_t> rgb = {0xFF00FF, 0x000000, 0x123456};
    const std::string raster = Samples({255, 0, 255, 0, 0, 0, 0x12, 0x34, 0x56});
    // A scaled value is sample * 255 / maxval: with maxval 3, the samples 1, 2, 3 give 85, 170,
    // 255, which is 0x55AAFF. Above maxval 255 a sample is two bytes, the high one first: 1, 244
    // is 256 + 244 = 500. As 65535 is 257 * 255, a doubled byte such as 0x12, 0x12 comes back as
    // 0x12. The raster's 255 is what exceeds maxval 254, and the short raster has 8 of its 9
    // bytes.
    const PpmCase cases[] = {
        {"plain", "P6\n3 1\n255\n" + raster, rgb},
        {"blanks of every kind", "P6 \t\r\n3\t1\r255\r" + raster, rgb},
        {"comments glued to every token", "P6#a\n3#b\r1#c\n255#d\n" + raster, rgb},
        {"a comment right after the magic", "P6# 3 1\n3 1 255\n" + raster, rgb},
        {"maxval 1",
         "P6 3 1 1\n" + Samples({1, 0, 1, 0, 0, 0, 0, 1, 1}),
         {0xFF00FF, 0x000000, 0x00FFFF}},
        {"maxval 3",
         "P6 3 1 3\n" + Samples({1, 2, 3, 0, 0, 0, 3, 3, 3}),
         {0x55AAFF, 0x000000, 0xFFFFFF}},
        // 500 / 1000 is 127.5 and rounds up; 2 / 1000 is 0.51; 999 / 1000 is 254.745.
        {"maxval 1000, two bytes a sample",
         "P6 3 1 1000\n" + Samples({1, 244, 0, 2, 3, 231, 0, 0, 0, 0, 3, 232, 0, 1, 0, 0, 0, 0}),
         {0x8001FF, 0x0000FF, 0x000000}},
        {"maxval 65535",
         "P6 3 1 65535\n" + Samples({255, 255, 0, 0, 128, 128, 0, 0, 0, 0, 0, 0, 0x12, 0x12, 0x34,
                                     0x34, 0x56, 0x56}),
         {0xFF0080, 0x000000, 0x123456}},
        {"P3", "P3 3 1 255\n1 2 3", {}, "not a binary PPM (its first bytes are not P6)"},
        {"no white space after the magic",
         "P63 1 255\n" + raster,
         {},
         "not a binary PPM: no white space after its P6"},
        {"a sign",
         "P6 +3 1 255\n" + raster,
         {},
         "not a binary PPM: its width is not a number followed by white space"},
        {"a letter in a number",
         "P6 3x 1 255\n" + raster,
         {},
         "not a binary PPM: its width is not a number followed by white space"},
        {"width 0", "P6 0 1 255\n", {}, "the PPM's width is not from 1 to 2147483647"},
        {"height 2^31",
         "P6 3 2147483648 255\n",
         {},
         "the PPM's height is not from 1 to 2147483647"},
        {"twenty digits",
         "P6 3 99999999999999999999 255\n",
         {},
         "the PPM's height is not from 1 to 2147483647"},
        {"maxval 0", "P6 3 1 0\n" + raster, {}, "the PPM's maxval is not from 1 to 65535"},
        {"maxval 65536", "P6 3 1 65536\n" + raster, {}, "the PPM's maxval is not from 1 to 65535"},
        {"a sample above maxval",
         "P6 3 1 254\n" + raster,
         {},
         "the PPM has a sample above its maxval 254"},
        {"the end in a comment", "P6 3 1 #", {}, "the PPM ends in its header"},
        {"the end after maxval", "P6 3 1 255", {}, "the PPM ends in its header"},
        {"a short raster", "P6 3 1 255\n" + raster.substr(1), {}, "the PPM ends early"},
    };
    const fs::path path = TempFile("case.ppm");
    for (const PpmCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before it is read; opening it also drops the previous case's content.
        std::ofstream(path, std::ios::binary) << c.bytes;
        RgbaImage image;
        std::vector<uint32_t> pixels;
        std::string error;
        const ReadOutcome outcome = DecodePpmFile(path, 3, 1, &image, &pixels, &error);
        if (c.reason) {
            EXPECT_EQ(outcome, ReadOutcome::Failed);
            EXPECT_EQ(error, c.reason);
            continue;
        }
        ASSERT_EQ(outcome, ReadOutcome::Read) << error;
        ASSERT_EQ(image.width, 3);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.pixels[x], 0xFF000000u | c.pixels[x]) << "pixel " << x;
    }
    fs::remove(path);
}

TEST(ImageRead, EverySampleScalesToTheNearestByte) {
    // Among these are both sides of the step from one to two bytes a sample, 255 and 256, and both
    // ends of the range a maxval may have.
    for (uint32_t maxval : {1u, 2u, 7u, 100u, 255u, 256u, 1023u, 65534u, 65535u}) {
        for (uint32_t v = 0; v <= maxval; ++v) {
            const double exact = v * 255.0 / maxval;
            const int got = ScaleSample(v, maxval);
            ASSERT_LE(std::abs(got - exact), 0.5) << v << " of " << maxval;
            // Comparing doubles for equality works here: v * 255 is exact and a true half can be
            // represented, so the division returns it unrounded. For example, 10 of 100 is 25.5
            // and must become 26, not 25. An odd maxval yields no halves.
            if (std::abs(got - exact) == 0.5) {
                ASSERT_GT(got, exact) << "halves round up";
            }
        }
    }
}

// A header that asks for gigabytes is all that is read of a picture of another size: nothing is
// allocated for its pixels.
TEST(ImageRead, AHeaderOfAnotherSizeIsAllThatIsRead) {
    const fs::path path = TempFile("huge.ppm");
    // The file is the header alone, so a reader that went on to the samples would find none. At
    // four bytes a pixel the picture would take 4 GiB.
    std::ofstream(path, std::ios::binary) << "P6 32768 32768 255\n";
    RgbaImage image;
    std::vector<uint32_t> pixels;
    std::string error;
    EXPECT_EQ(ReadImage(path.string(), 102, 64, &image, &pixels, &error), ReadOutcome::OtherSize);
    // The size found is still reported, although it is not the one asked for and no pixels come
    // with it.
    EXPECT_EQ(image.width, 32768);
    EXPECT_EQ(image.height, 32768);
    EXPECT_EQ(image.pixels, nullptr);
    // Capacity, unlike size, would also show memory that was reserved and then left empty.
    EXPECT_EQ(pixels.capacity(), 0u);
    fs::remove(path);
}

// A directory is refused as one, before it is opened (which Windows would not allow anyway).
TEST(ImageRead, ADirectoryIsNoReference) {
    const fs::path dir = TempFile("dir.ppm");
    // The directory carries a picture's extension, so its name does not tell it from a file that
    // could be read.
    fs::create_directories(dir);
    RgbaImage image;
    std::vector<uint32_t> pixels;
    std::string error;
    EXPECT_EQ(ReadImage(dir.string(), 3, 1, &image, &pixels, &error), ReadOutcome::Failed);
    EXPECT_EQ(error, "cannot read '" + dir.string() + "': it is a directory");
    fs::remove(dir);
}

}  // namespace
