// The PNG reader (DecodePng, tools/image_decode.h), on libpng's own interface: its simplified
// one converts to sRGB (a 16-bit picture without a colour chunk is taken as linear) and cannot
// be given limits.
#include "tools/image_decode.h"

// Debian has no libpng for Windows or for Emscripten: PPM only there.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <png.h>

#include <cstring>

namespace {

// What libpng may keep of the chunks beside the pixels, none of which a comparison reads.
constexpr png_uint_32 kChunkCacheMax = 64;
constexpr png_alloc_size_t kChunkMallocMax = 1 << 20;

struct PngFailure {
    std::string reason;
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    if (failure->reason.empty()) failure->reason = message;
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

uint32_t Be32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// The file's first bytes: the signature and the first chunk, which is IHDR in every PNG.
struct Start {
    uint8_t bytes[33] = {};
    size_t size = 0;
};

// The size in IHDR, read here before libpng is given the file, so that a picture of another
// size is known as such without its limits (which would make it an error) and without reading
// further. False when the start is not a sound signature and IHDR; libpng then says what is
// wrong. libpng is given these bytes first, so the stream need not be seekable.
bool HeaderSize(FILE* f, Start* start, uint32_t* width, uint32_t* height) {
    static const uint8_t kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    const uint8_t* head = start->bytes;
    start->size = std::fread(start->bytes, 1, sizeof start->bytes, f);
    const bool sound = start->size == sizeof start->bytes &&
                       std::memcmp(head, kStart, sizeof kStart) == 0 &&
                       Crc32(head + 12, 17) == Be32(head + 29);
    *width = Be32(head + 16);
    *height = Be32(head + 20);
    return sound && *width >= 1 && *height >= 1 && *width <= PNG_UINT_31_MAX &&
           *height <= PNG_UINT_31_MAX;
}

// The ancillary chunks libpng knows and would parse, some decompressing text or a profile:
// skipped unread, as any unknown chunk is.
const png_byte kIgnored[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
    "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";

// Every sample as 8 bits in the words' byte order: BGRA bytes are 0xAARRGGBB words on a
// little-endian machine, ARGB bytes on a big-endian one.
void ToWords(png_structp png) {
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    const uint16_t probe = 1;
    const bool little = *reinterpret_cast<const uint8_t*>(&probe) == 1;
    png_set_filler(png, 0xFFFF, little ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    if (little)
        png_set_bgr(png);
    else
        png_set_swap_alpha(png);
}

// Where the progressive reader is. It is given the file a piece at a time and gives back rows:
// unlike the sequential reader, which after the last row inflates whatever the stream still
// holds (a gigabyte from a megabyte), it stops at the first byte too many.
struct Progress {
    uint32_t* words;
    int width, height;
    int lastPass = 0;                      // the last pass that has pixels; 0 when not interlaced
    bool rowsDone = false, ended = false;  // ended: IEND came
};

// Adam7 leaves a pass empty when the picture is too small for any of its pixels.
int LastPass(int width, int height, int passes) {
    int last = 0;
    for (int pass = 1; pass < passes; ++pass)
        if (PNG_PASS_COLS(width, pass) > 0 && PNG_PASS_ROWS(height, pass) > 0) last = pass;
    return last;
}

void OnInfo(png_structp png, png_infop info) {
    auto* p = static_cast<Progress*>(png_get_progressive_ptr(png));
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(p->width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(p->height))
        png_error(png, "its size changed under the reader");
    ToWords(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(p->width) * 4)
        png_error(png, "libpng gives rows of another size");
    p->lastPass = LastPass(p->width, p->height, passes);
}

// Called for every row of every pass, with no new row for those the pass leaves as they are.
void OnRow(png_structp png, png_bytep row, png_uint_32 y, int pass) {
    auto* p = static_cast<Progress*>(png_get_progressive_ptr(png));
    if (y >= static_cast<png_uint_32>(p->height)) return;
    png_progressive_combine_row(
        png, reinterpret_cast<png_bytep>(p->words + static_cast<size_t>(y) * p->width), row);
    if (pass == p->lastPass && y + 1 == static_cast<png_uint_32>(p->height)) p->rowsDone = true;
}

void OnEnd(png_structp png, png_infop) {
    static_cast<Progress*>(png_get_progressive_ptr(png))->ended = true;
}

// libpng's part, between its jump buffer and its errors: nothing here has a destructor.
bool ReadRows(png_structp png, png_infop info, Start* start, FILE* f, Progress* progress) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, static_cast<png_uint_32>(progress->width),
                        static_cast<png_uint_32>(progress->height));
    png_set_chunk_cache_max(png, kChunkCacheMax);
    png_set_chunk_malloc_max(png, kChunkMallocMax);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnored, sizeof kIgnored / 5);
    png_set_progressive_read_fn(png, progress, OnInfo, OnRow, OnEnd);
    if (start->size > 0) png_process_data(png, info, start->bytes, start->size);
    png_byte piece[1 << 14];
    // What follows the last row (more of the stream, IEND) is not read.
    while (!progress->rowsDone && !progress->ended) {
        const size_t n = std::fread(piece, 1, sizeof piece, f);
        if (n == 0) png_error(png, std::ferror(f) ? "Read Error" : "the PNG ends early");
        png_process_data(png, info, piece, n);
    }
    if (!progress->rowsDone) png_error(png, "Not enough image data");
    return true;
}

}  // namespace

const bool kDecodesPng = true;

ReadOutcome DecodePng(FILE* f, int width, int height, RgbaImage* image,
                      std::vector<uint32_t>* pixels, std::string* error) {
    uint32_t w = 0, h = 0;
    Start start;
    if (HeaderSize(f, &start, &w, &h) &&
        (w != static_cast<uint32_t>(width) || h != static_cast<uint32_t>(height))) {
        *image = RgbaImage{static_cast<int>(w), static_cast<int>(h), nullptr};
        return ReadOutcome::OtherSize;
    }
    pixels->assign(static_cast<size_t>(width) * height, 0);
    PngFailure failure;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        *error = "out of memory";
        return ReadOutcome::Failed;
    }
    Progress progress{pixels->data(), width, height};
    const bool read = ReadRows(png, info, &start, f, &progress);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) {
        *error = failure.reason;
        return ReadOutcome::Failed;
    }
    *image = RgbaImage{width, height, pixels->data()};
    return ReadOutcome::Read;
}

#else
const bool kDecodesPng = false;

ReadOutcome DecodePng(FILE*, int, int, RgbaImage*, std::vector<uint32_t>*, std::string* error) {
    *error = "this build reads PPM only";
    return ReadOutcome::Failed;
}
#endif
