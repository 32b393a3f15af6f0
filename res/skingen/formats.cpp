/*
 * Builds complete image files in memory and saves them. The .bmp and .ico builders append fields
 * in file order through a Writer and share the info header and row padding; sizes and offsets are
 * worked out before the bytes they describe are written, since nothing is patched afterwards. The
 * .ppm builder needs neither and appends its bytes directly. WriteFile then stores any of these
 * buffers unchanged.
 */
#include "res/skingen/formats.h"

#include <cstdio>

namespace skingen {
namespace {

// Each wider write is split into narrower ones, low part first, so the byte order does not depend
// on the machine.
class Writer {
public:
    void U8(uint32_t v) { bytes.push_back(uint8_t(v & 0xFF)); }
    void U16(uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v);
        U16(v >> 16);
    }
    // The file wants blue, green, red and a zero byte: 0x99CC66 becomes 66 CC 99 00.
    void Rgbquad(uint32_t rgb) {
        U8(rgb);
        U8(rgb >> 8);
        U8(rgb >> 16);
        U8(0);
    }
    std::vector<uint8_t> bytes;
};

constexpr uint32_t kInfoHeaderSize = 40;

void InfoHeader(Writer* w, int width, int height, int bits, uint32_t imageSize) {
    w->U32(kInfoHeaderSize);
    w->U32(uint32_t(width));
    w->U32(uint32_t(height));
    w->U16(1);  // planes
    w->U16(uint32_t(bits));
    w->U32(0);  // uncompressed
    w->U32(imageSize);
    w->U32(0);  // no preferred resolution
    w->U32(0);
    w->U32(0);  // colours used: all the bit depth allows
    w->U32(0);
}

// Rounds a row's bits up to whole 32-bit units and returns bytes. A width of 10 at 8 bits gives
// (80 + 31) / 32 * 4 = 12; a 16 pixel mask row gives 4.
uint32_t Stride(int width, int bits) {
    return uint32_t((width * bits + 31) / 32 * 4);
}

std::vector<uint8_t> IconImageBytes(const IconImage& im) {
    const uint32_t colourStride = Stride(im.size, 4), maskStride = Stride(im.size, 1);
    // The 32 pixel image takes (16 + 4) * 32 = 640 bytes here, and 744 with its header and 16
    // palette entries.
    const uint32_t imageSize = (colourStride + maskStride) * uint32_t(im.size);
    Writer w;
    // The doubled height counts the colour rows and the mask rows together, as the icon format
    // requires.
    InfoHeader(&w, im.size, im.size * 2, 4, imageSize);
    for (uint32_t c : StandardColours())
        w.Rgbquad(c);
    for (int y = im.size - 1; y >= 0; --y) {
        std::vector<uint8_t> row(colourStride, 0);
        for (int x = 0; x < im.size; ++x) {
            size_t i = size_t(y) * im.size + x;
            // Transparent pixels must have colour 0: icons are drawn by XORing the colours over
            // the masked background, so another value would alter what shows through.
            uint8_t c = im.transparent[i] ? 0 : uint8_t(im.colours[i] & 0x0F);
            // Two pixels share a byte, the left one in the high half.
            row[size_t(x) / 2] |= x % 2 ? c : uint8_t(c << 4);
        }
        w.bytes.insert(w.bytes.end(), row.begin(), row.end());
    }
    for (int y = im.size - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskStride, 0);
        // A set bit means transparent, and the leftmost pixel of each eight is the highest bit.
        for (int x = 0; x < im.size; ++x)
            if (im.transparent[size_t(y) * im.size + x]) row[size_t(x) / 8] |= 0x80 >> (x % 8);
        w.bytes.insert(w.bytes.end(), row.begin(), row.end());
    }
    return w.bytes;
}

}  // namespace

std::vector<uint8_t> BmpFile(int width, int height, const std::vector<uint32_t>& palette,
                             const std::vector<uint8_t>& indices) {
    const uint32_t stride = Stride(width, 8), imageSize = stride * uint32_t(height);
    // Pixel data starts after both headers and the palette: 14 + 40 + 4 * 256 = 1078. The info
    // header's zero colour count stands for 256 at 8 bits, so the palette must have exactly that
    // many entries.
    const uint32_t offset = 14 + kInfoHeaderSize + 4 * uint32_t(palette.size());
    Writer w;
    w.U8('B');
    w.U8('M');
    w.U32(offset + imageSize);
    w.U32(0);
    w.U32(offset);
    InfoHeader(&w, width, height, 8, imageSize);
    for (uint32_t c : palette)
        w.Rgbquad(c);
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = indices.data() + size_t(y) * width;
        w.bytes.insert(w.bytes.end(), row, row + width);
        // Zero bytes fill the row up to the stride, two of them for a width of 10.
        w.bytes.resize(w.bytes.size() + (stride - uint32_t(width)), 0);
    }
    return w.bytes;
}

const std::vector<uint32_t>& StandardColours() {
    static const std::vector<uint32_t> colours = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    return colours;
}

std::vector<uint8_t> IcoFile(const std::vector<IconImage>& images) {
    // The bodies are built first because the directory, which precedes them, states each one's
    // length and position.
    std::vector<std::vector<uint8_t>> bodies;
    for (const IconImage& im : images)
        bodies.push_back(IconImageBytes(im));
    Writer w;
    w.U16(0);
    w.U16(1);  // an icon, not a cursor
    w.U16(uint32_t(images.size()));
    // With two images the first body starts at 6 + 2 * 16 = 38; after a 744-byte body the second
    // starts at 782.
    uint32_t offset = 6 + 16 * uint32_t(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        // Only the low byte is kept, so a size of 256 is stored as 0, which the format reads as
        // 256.
        w.U8(uint32_t(images[i].size));
        w.U8(uint32_t(images[i].size));
        w.U8(16);  // colours
        w.U8(0);
        w.U16(1);  // planes
        w.U16(4);  // bits per pixel
        w.U32(uint32_t(bodies[i].size()));
        w.U32(offset);
        offset += uint32_t(bodies[i].size());
    }
    for (const auto& b : bodies)
        w.bytes.insert(w.bytes.end(), b.begin(), b.end());
    return w.bytes;
}

std::vector<uint8_t> PpmFile(int width, int height, const std::vector<uint32_t>& rgb, int scale) {
    std::string head =
        "P6\n" + std::to_string(width * scale) + " " + std::to_string(height * scale) + "\n255\n";
    std::vector<uint8_t> out(head.begin(), head.end());
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x) {
            // Integer division repeats each source pixel: at scale 3, output columns 0 to 2 all
            // read column 0.
            uint32_t p = rgb[size_t(y / scale) * width + size_t(x / scale)];
            out.push_back(uint8_t(p >> 16));
            out.push_back(uint8_t(p >> 8));
            out.push_back(uint8_t(p));
        }
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write. The close result counts too, because buffered
    // data may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace skingen
