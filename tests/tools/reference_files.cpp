/*
 * Turns a Picture into PPM or PNG bytes in the sample depth, colour type, interlacing and gamma
 * asked for. Both PNG writers hold their file and libpng's structs in a PngFile, so the file is
 * complete only when that goes out of scope. The header fields, palette and gamma are set before
 * png_write_info, which writes them out, and the rows follow. The palette lists colours by first
 * appearance, and a palette row stores positions in that same list.
 */
#include "tests/tools/reference_files.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

void WritePpmAs(const fs::path& path, const Picture& p, const std::string& header, int maxval) {
    std::ofstream out(path, std::ios::binary);
    out << header;
    for (uint32_t c : p.rgb) {
        for (int shift : {16, 8, 0}) {
            // Adding half the divisor before dividing rounds to nearest: v = 128 at maxval 15
            // gives (3840 + 255) / 510 = 8, where the exact value is 7.53.
            const unsigned v = (((c >> shift) & 0xFF) * maxval * 2 + 255) / 510;
            if (maxval > 255) out.put(static_cast<char>(v >> 8));
            out.put(static_cast<char>(v));
        }
    }
}

namespace {

struct PngFile {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;

    explicit PngFile(const fs::path& path) : file(std::fopen(path.c_str(), "wb")) {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        info = png_create_info_struct(png);
        png_init_io(png, file);
    }
    ~PngFile() {
        // libpng's structs go before the file they write to; fclose then flushes what is still
        // buffered.
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
    }
};

// One row of the kind's samples.
std::vector<png_byte> PngRow(const Picture& p, int y, const PngKind& kind,
                             const std::vector<uint32_t>& palette) {
    std::vector<png_byte> row;
    for (int x = 0; x < p.width; ++x) {
        const uint32_t c = p.rgb[static_cast<size_t>(y) * p.width + x];
        // The palette was collected from this same picture, so the search finds each colour, and
        // with at most 256 of them the index fits a byte.
        if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
            row.push_back(static_cast<png_byte>(std::find(palette.begin(), palette.end(), c) -
                                                palette.begin()));
            continue;
        }
        const int channels = kind.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3;
        for (int i = 0; i < channels; ++i) {
            const png_byte v = i == 3 ? 0xFF : static_cast<png_byte>(c >> (16 - 8 * i));
            row.push_back(v);
            // Both bytes are equal, so their order does not matter: 0xAB becomes 0xABAB.
            if (kind.bitDepth == 16) row.push_back(v);  // v * 257
        }
    }
    return row;
}

}  // namespace

void WritePngAs(const fs::path& path, const Picture& p, const PngKind& kind) {
    PngFile f(path);
    std::vector<uint32_t> palette;
    for (uint32_t c : p.rgb)
        if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
    png_set_IHDR(f.png, f.info, p.width, p.height, kind.bitDepth, kind.colorType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> colours;
        for (uint32_t c : palette)
            colours.push_back({png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
        png_set_PLTE(f.png, f.info, colours.data(), static_cast<int>(colours.size()));
    }
    if (kind.gamma != 0) png_set_gAMA(f.png, f.info, kind.gamma);
    png_write_info(f.png, f.info);
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_bytep> pointers;
    for (int y = 0; y < p.height; ++y)
        rows.push_back(PngRow(p, y, kind, palette));
    for (auto& row : rows)
        pointers.push_back(row.data());
    // The whole picture is handed over at once, so libpng makes the passes of an interlaced file
    // itself.
    png_write_image(f.png, pointers.data());
    png_write_end(f.png, nullptr);
}

void WritePngHeader(const fs::path& path, uint32_t width, uint32_t height, int bitDepth,
                    int colorType) {
    PngFile f(path);
    png_set_IHDR(f.png, f.info, width, height, bitDepth, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // No png_write_end follows, as libpng reports an error there when no image data was written.
    png_write_info(f.png, f.info);
    png_write_flush(f.png);
}
