// The reference readers on files made here: Netpbm's header in every spelling Netpbm allows,
// its samples scaled to 8 bits exactly, and the files and headers that are refused.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/tools/lcdshot_fixture.h"
#include "tools/image_decode.h"
#include "tools/image_file.h"

namespace {

struct PpmCase {
    const char* name;
    std::string bytes;
    std::vector<uint32_t> pixels;  // 3 x 1, or empty when the reason below is the error
    const char* reason = nullptr;
};

ReadOutcome DecodePpmFile(const fs::path& path, int width, int height, RgbaImage* image,
                          std::vector<uint32_t>* pixels, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    const ReadOutcome outcome = DecodePpm(f, width, height, image, pixels, error);
    std::fclose(f);
    return outcome;
}

std::string Samples(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

TEST(ImageRead, NetpbmAsNetpbmDefinesIt) {
    const std::vector<uint32_t> rgb = {0xFF00FF, 0x000000, 0x123456};
    const std::string raster = Samples({255, 0, 255, 0, 0, 0, 0x12, 0x34, 0x56});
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
    const fs::path path = fs::temp_directory_path() / ("image-read-" + std::to_string(getpid()));
    for (const PpmCase& c : cases) {
        SCOPED_TRACE(c.name);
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
    for (uint32_t maxval : {1u, 2u, 7u, 100u, 255u, 256u, 1023u, 65534u, 65535u}) {
        for (uint32_t v = 0; v <= maxval; ++v) {
            const double exact = v * 255.0 / maxval;
            const int got = ScaleSample(v, maxval);
            ASSERT_LE(std::abs(got - exact), 0.5) << v << " of " << maxval;
            if (std::abs(got - exact) == 0.5) {
                ASSERT_GT(got, exact) << "halves round up";
            }
        }
    }
}

// Every 16-bit value, stored in a PNG that says it is linear (the gAMA chunk libpng's simplified
// writer adds): read as stored, scaled as a Netpbm sample is.
TEST(ImageRead, SixteenBitPngIsScaledNotGammaConverted) {
    std::vector<uint16_t> samples(65536);
    for (size_t v = 0; v < samples.size(); ++v)
        samples[v] = static_cast<uint16_t>(v);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png.height = 256;
    png.format = PNG_FORMAT_LINEAR_Y;
    const fs::path path =
        fs::temp_directory_path() / ("all16-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, samples.data(), 0, nullptr));
    RgbaImage image;
    std::vector<uint32_t> pixels;
    std::string error;
    ASSERT_EQ(ReadImage(path.string(), 256, 256, &image, &pixels, &error), ReadOutcome::Read)
        << error;
    fs::remove(path);
    for (uint32_t v = 0; v < 65536; ++v) {
        const uint32_t s = ScaleSample(v, 65535);
        ASSERT_EQ(image.pixels[v], 0xFF000000u | s << 16 | s << 8 | s) << v;
    }
}

// PNG's pieces by hand: chunks with their CRC, a zlib stream of stored (uncompressed) blocks.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

std::string Be32(uint32_t v) {
    return Samples({int(v >> 24), int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)});
}

std::string Chunk(const std::string& type, const std::string& data) {
    return Be32(static_cast<uint32_t>(data.size())) + type + data + Be32(Crc32(type + data));
}

// A deflate block that is not the last, holding the bytes as they are.
std::string StoredBlock(const std::string& bytes) {
    const unsigned n = static_cast<unsigned>(bytes.size());
    return Samples({0, int(n & 0xFF), int(n >> 8), int(~n & 0xFF), int(~n >> 8 & 0xFF)}) + bytes;
}

// The stream as a file: the head, then the tail again and again, for ever; *served counts the
// bytes read.
FILE* EndlessFile(const std::string& head, const std::string& tail, size_t* served) {
    struct Source {
        std::string head, tail;
        size_t at = 0;
        size_t* served;
    };
    cookie_io_functions_t io = {};
    io.read = [](void* cookie, char* buffer, size_t size) -> ssize_t {
        auto* s = static_cast<Source*>(cookie);
        for (size_t i = 0; i < size; ++i, ++s->at)
            buffer[i] = s->at < s->head.size() ? s->head[s->at]
                                               : s->tail[(s->at - s->head.size()) % s->tail.size()];
        *s->served += size;
        return static_cast<ssize_t>(size);
    };
    io.close = [](void* cookie) {
        delete static_cast<Source*>(cookie);
        return 0;
    };
    return fopencookie(new Source{head, tail, 0, served}, "rb", io);
}

// The rows of a 2 x 2 picture, then a stream that never ends: the rows are all that is read.
TEST(ImageRead, APngIsReadNoFurtherThanItsRows) {
    const std::string rows =
        Samples({0, 1, 2, 3, 255, 4, 5, 6, 128, 0, 7, 8, 9, 255, 10, 11, 12, 0});
    const std::string head = "\x89PNG\r\n\x1a\n" +
                             Chunk("IHDR", Be32(2) + Be32(2) + Samples({8, 6, 0, 0, 0})) +
                             Chunk("IDAT", Samples({0x78, 0x01}) + StoredBlock(rows));
    const std::string tail = Chunk("IDAT", StoredBlock(std::string(4096, '\0')));
    size_t served = 0;
    FILE* f = EndlessFile(head, tail, &served);
    RgbaImage image;
    std::vector<uint32_t> pixels;
    std::string error;
    ASSERT_EQ(DecodePng(f, 2, 2, &image, &pixels, &error), ReadOutcome::Read) << error;
    std::fclose(f);
    EXPECT_EQ(pixels, (std::vector<uint32_t>{0xFF010203, 0x80040506, 0xFF070809, 0x000A0B0C}));
    EXPECT_LT(served, head.size() + (64 << 10));
}

}  // namespace
