// Where a picture shows on the compositor desk's output, for clients whose windows have no
// X id.
#include "tests/support/compositor_desk.h"

namespace xdesk {

namespace {

struct Sample {
    int x, y;
    uint32_t pixel;
};

// The mask's pixels in an order that rules a wrong place out early: the picture's rows
// taken from the middle outwards, where a device has its face and the background does not
// look like it.
std::vector<Sample> Samples(const Image& want, const PixelSet& mask) {
    std::vector<Sample> samples;
    const int h = mask.Height();
    for (int i = 0; i < h; ++i) {
        const int y = h / 2 + (i % 2 ? -(i + 1) / 2 : i / 2);
        for (int x = 0; x < mask.Width(); ++x)
            if (mask.Contains(x, y)) samples.push_back({x, y, want.At(x, y)});
    }
    return samples;
}

bool ShowsAt(const Image& output, const std::vector<Sample>& samples, Point at) {
    for (const Sample& s : samples)
        if (output.At(at.x + s.x, at.y + s.y) != s.pixel) return false;
    return true;
}

}  // namespace

bool CompositorDesk::FindOnOutput(const Image& want, const PixelSet& mask, Point* at) {
    const Point size = Pixels();
    const Image output = Grab({0, 0, size.x, size.y});
    const std::vector<Sample> samples = Samples(want, mask);
    if (samples.empty()) return false;
    for (int y = 0; y + mask.Height() <= size.y; ++y)
        for (int x = 0; x + mask.Width() <= size.x; ++x)
            if (ShowsAt(output, samples, {x, y})) {
                *at = {x, y};
                return true;
            }
    return false;
}

}  // namespace xdesk
