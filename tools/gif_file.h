// An animated GIF written frame by frame (lcdshot --gif), through giflib; the build for
// Windows and the web, which have no giflib in Debian, write none (Available() is false).
//
// Each frame is the whole picture, shown for its delay (milliseconds, rounded to the GIF's
// hundredths of a second, at most 655.35 s); the animation loops. A frame equal to the one
// before adds its delay to that one's instead of being written again. Transparent pixels
// (alpha 0) are the GIF's transparent colour; every other pixel keeps its colour exactly, in
// a palette of the frame's own (at most 255 colours besides the transparent one, more being
// an error). The file appears whole at Commit or not at all (replace_file.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/image_file.h"

class GifAnimation {
public:
    static bool Available();
    GifAnimation();
    ~GifAnimation();
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    // False, with a one-line reason in *error, when the file cannot be begun.
    bool Open(const std::string& path, int width, int height, std::string* error);
    // A frame of the size given to Open.
    bool Add(const RgbaImage& frame, long delayMs, std::string* error);
    bool Commit(std::string* error);

private:
    bool WritePending(std::string* error);
    struct State;
    std::unique_ptr<State> m_state;
};
