// The PNG reader on files made here and by hand: stored values, never gamma-converted, and no
// more of the stream than its rows.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/image_decode.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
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
    return Bytes({int(v >> 24), int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)});
}

std::string Chunk(const std::string& type, const std::string& data) {
    return Be32(static_cast<uint32_t>(data.size())) + type + data + Be32(Crc32(type + data));
}

// A deflate block that is not the last, holding the bytes as they are.
std::string StoredBlock(const std::string& bytes) {
    const unsigned n = static_cast<unsigned>(bytes.size());
    return Bytes({0, int(n & 0xFF), int(n >> 8), int(~n & 0xFF), int(~n >> 8 & 0xFF)}) + bytes;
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
    const std::string rows = Bytes({0, 1, 2, 3, 255, 4, 5, 6, 128, 0, 7, 8, 9, 255, 10, 11, 12, 0});
    const std::string head = "\x89PNG\r\n\x1a\n" +
                             Chunk("IHDR", Be32(2) + Be32(2) + Bytes({8, 6, 0, 0, 0})) +
                             Chunk("IDAT", Bytes({0x78, 0x01}) + StoredBlock(rows));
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

// IHDR alone decides a picture of another size, before libpng or any pixel.
TEST(ImageRead, APngOfAnotherSizeIsKnownByItsIhdr) {
    const std::string ihdr = Be32(32768) + Be32(32768) + Bytes({1, 0, 0, 0, 0});
    size_t served = 0;
    FILE* f = EndlessFile("\x89PNG\r\n\x1a\n" + Chunk("IHDR", ihdr), Chunk("IDAT", ""), &served);
    RgbaImage image;
    std::vector<uint32_t> pixels;
    std::string error;
    EXPECT_EQ(DecodePng(f, 102, 64, &image, &pixels, &error), ReadOutcome::OtherSize) << error;
    std::fclose(f);
    EXPECT_EQ(image.width, 32768);
    EXPECT_EQ(image.height, 32768);
    EXPECT_EQ(pixels.capacity(), 0u);
}

}  // namespace
