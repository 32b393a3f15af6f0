/*
 * Encodes an animation through giflib, holding one frame back at a time. Add keeps the latest
 * frame in State and lengthens its delay while equal frames follow; a different frame, or Commit,
 * makes WritePending encode it with its own palette. Open must succeed first, since the later
 * calls use the encoder and size it sets up, and Commit comes last, closing the encoder before the
 * finished file is put in place. Where giflib is not compiled in, a second set of the same methods
 * reports failure.
 */
#include "tools/gif_file.h"

#include <algorithm>
#include <map>

#include "tools/replace_file.h"

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#define WRISTSIM_GIF
#include <gif_lib.h>
#endif

#ifdef WRISTSIM_GIF

namespace {

// giflib calls this for its output, with the stream given to EGifOpen in UserData; a short count
// tells it that the write failed.
int WriteToFile(GifFileType* gif, const GifByteType* bytes, int length) {
    return static_cast<int>(std::fwrite(bytes, 1, length, static_cast<FILE*>(gif->UserData)));
}

std::string GifError(int code) {
    const char* text = GifErrorString(code);
    return std::string("cannot write the GIF: ") + (text ? text : "giflib failed");
}

}  // namespace

struct GifAnimation::State {
    FileReplacement out;
    GifFileType* gif = nullptr;
    int width = 0, height = 0;
    std::vector<uint32_t> pending;  // the frame not written yet, and how long it shows
    long pendingMs = 0;
    bool hasPending = false;
};

bool GifAnimation::Available() {
    return true;
}

GifAnimation::GifAnimation() : m_state(new State) {}

GifAnimation::~GifAnimation() {
    // The encoder is still open here when Commit was not called or stopped early. This runs before
    // m_state goes, so the stream is still there for giflib's last bytes.
    if (m_state->gif) EGifCloseFile(m_state->gif, nullptr);
}

bool GifAnimation::Open(const std::string& path, int width, int height, std::string* error) {
    State& s = *m_state;
    if (width > 65535 || height > 65535) {
        *error = "a GIF is at most 65535 x 65535 pixels";
        return false;
    }
    if (!s.out.Open(path, error)) {
        *error = "cannot write '" + path + "': " + *error;
        return false;
    }
    int code = 0;
    s.gif = EGifOpen(s.out.Stream(), WriteToFile, &code);
    if (!s.gif) {
        *error = GifError(code);
        return false;
    }
    s.width = width;
    s.height = height;
    // The version goes out with the screen descriptor, so it is set before that; the extensions
    // used here need GIF89.
    EGifSetGifVersion(s.gif, true);
    // No global palette: each frame brings its own. The application extension loops it.
    static const GifByteType kNetscape[] = "NETSCAPE2.0";
    static const GifByteType kLoopForever[] = {1, 0, 0};
    if (EGifPutScreenDesc(s.gif, width, height, 8, 0, nullptr) == GIF_ERROR ||
        EGifPutExtensionLeader(s.gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(s.gif, 11, kNetscape) == GIF_ERROR ||
        EGifPutExtensionBlock(s.gif, 3, kLoopForever) == GIF_ERROR ||
        EGifPutExtensionTrailer(s.gif) == GIF_ERROR) {
        *error = GifError(s.gif->Error);
        return false;
    }
    return true;
}

bool GifAnimation::Add(const RgbaImage& frame, long delayMs, std::string* error) {
    State& s = *m_state;
    const size_t count = static_cast<size_t>(s.width) * s.height;
    if (s.hasPending && std::equal(frame.pixels, frame.pixels + count, s.pending.begin())) {
        // Delays are summed in milliseconds and rounded once: three equal frames of 4 ms make 12
        // ms and so 1 hundredth, where 4 ms alone would round to 0.
        s.pendingMs += delayMs;
        return true;
    }
    if (s.hasPending && !WritePending(error)) return false;
    s.pending.assign(frame.pixels, frame.pixels + count);
    s.pendingMs = delayMs;
    s.hasPending = true;
    return true;
}

bool GifAnimation::WritePending(std::string* error) {
    State& s = *m_state;
    // The frame's palette, transparent first where it has any.
    std::map<uint32_t, int> index;
    const bool clear =
        std::any_of(s.pending.begin(), s.pending.end(), [](uint32_t p) { return (p >> 24) == 0; });
    std::vector<GifColorType> colours;
    if (clear) colours.push_back({0, 0, 0});
    for (uint32_t p : s.pending) {
        // Partly transparent pixels count as opaque, so one colour with different nonzero alphas
        // takes a single entry.
        if ((p >> 24) == 0 || index.count(p | 0xFF000000u)) continue;
        if (colours.size() == 256) {
            *error = "a frame has more than 256 colours, which a GIF frame cannot hold";
            return false;
        }
        index[p | 0xFF000000u] = static_cast<int>(colours.size());
        colours.push_back({GifByteType(p >> 16), GifByteType(p >> 8), GifByteType(p)});
    }
    // A GIF palette has a power of two of entries, at least 2, so 5 colours are padded to 8 with
    // black.
    size_t size = 2;
    while (size < colours.size())
        size *= 2;
    colours.resize(size, GifColorType{0, 0, 0});
    const long cs = std::min(65535L, (s.pendingMs + 5) / 10);
    // Clearing the frame's area after its delay keeps its pixels from showing through transparent
    // ones of the next.
    GraphicsControlBlock gcb{DISPOSE_BACKGROUND, false, static_cast<int>(cs),
                             clear ? 0 : NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&gcb, extension);
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(size), colours.data());
    bool ok = map &&
              EGifPutExtension(s.gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                               extension) != GIF_ERROR &&
              EGifPutImageDesc(s.gif, 0, 0, s.width, s.height, false, map) != GIF_ERROR;
    // EGifPutImageDesc keeps its own copy of the map, so this one can go before the rows are
    // written.
    GifFreeMapObject(map);
    std::vector<GifPixelType> row(s.width);
    for (int y = 0; ok && y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const uint32_t p = s.pending[static_cast<size_t>(y) * s.width + x];
            row[x] = static_cast<GifPixelType>((p >> 24) == 0 ? 0 : index[p | 0xFF000000u]);
        }
        ok = EGifPutLine(s.gif, row.data(), s.width) != GIF_ERROR;
    }
    if (!ok) *error = map ? GifError(s.gif->Error) : "out of memory for a GIF palette";
    return ok;
}

bool GifAnimation::Commit(std::string* error) {
    State& s = *m_state;
    if (s.hasPending && !WritePending(error)) return false;
    int code = 0;
    const int closed = EGifCloseFile(s.gif, &code);
    // Cleared even when closing failed, or the destructor would close the encoder a second time.
    s.gif = nullptr;
    if (closed == GIF_ERROR) {
        *error = GifError(code);
        return false;
    }
    return s.out.Commit(error);
}

#else  // no giflib

// Empty but still a complete type, which the unique_ptr needs to delete it.
struct GifAnimation::State {};
bool GifAnimation::Available() {
    return false;
}
GifAnimation::GifAnimation() : m_state(new State) {}
GifAnimation::~GifAnimation() = default;
bool GifAnimation::Open(const std::string&, int, int, std::string* error) {
    *error = "this build writes no GIF";
    return false;
}
bool GifAnimation::Add(const RgbaImage&, long, std::string* error) {
    *error = "this build writes no GIF";
    return false;
}
bool GifAnimation::Commit(std::string* error) {
    *error = "this build writes no GIF";
    return false;
}

#endif
