#include "res/skingen/icon_drawing.h"

#include <algorithm>

#include "res/skingen/formats.h"

namespace skingen {
namespace {

// A rounded rectangle on the 32-unit grid of the 32 x 32 icon (a pixel there is one unit),
// filled with one of the standard colours; a radius of half the shorter side makes a circle
// or a pill.
struct Shape {
    double x0, y0, x1, y1, radius;
    int colour;
};

enum : int { kBlack = 0, kGrey = 8, kSilver = 7, kRed = 9, kGreen = 10, kCyan = 14, kWhite = 15 };

// Painted in order, each over the ones before. The edges lie where the 32 pixel icon's
// colours change, so that both show one device.
const Shape kShapes[] = {
    // the strap above and below, each with its black band
    {11, 0, 21, 5, 0, kBlack},
    {12, 0, 20, 4, 0, kGrey},
    {11, 1, 21, 2, 0, kBlack},
    {11, 28, 21, 32, 0, kBlack},
    {12, 29, 20, 32, 0, kGrey},
    {11, 30, 21, 31, 0, kBlack},
    // the body: outline, shadow to the right and below, highlight to the left and above, face
    {3, 4, 29, 29, 3, kBlack},
    {4, 5, 28, 28, 2, kGrey},
    {4, 5, 27, 27, 2, kWhite},
    {5, 6, 27, 27, 1.5, kSilver},
    // the light above the screen, the screen in its frame, the thermometer and two lines
    {14, 6, 18, 7, 0.5, kRed},
    {6, 7, 26, 19, 0.5, kBlack},
    {8, 8, 24, 18, 0, kCyan},
    {10, 9, 11, 15.5, 0, kGreen},
    {9.05, 14.55, 11.95, 17.45, 1.45, kGreen},
    {13, 10, 22, 11, 0, kGreen},
    {13, 13, 20, 14, 0, kGreen},
    // the joystick knob and the two lights below it
    {13, 20, 19, 25, 1.5, kBlack},
    {14, 21, 18, 24, 0.5, kGrey},
    {8, 26, 10, 27, 0.5, kRed},
    {22, 26, 24, 27, 0.5, kRed},
};

bool Inside(const Shape& s, double x, double y) {
    if (x < s.x0 || x >= s.x1 || y < s.y0 || y >= s.y1) return false;
    double cx = std::clamp(x, s.x0 + s.radius, s.x1 - s.radius);
    double cy = std::clamp(y, s.y0 + s.radius, s.y1 - s.radius);
    double dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= s.radius * s.radius;
}

// The colour number of the topmost shape at a point of the grid, -1 where none is.
int ColourAt(double x, double y) {
    int colour = -1;
    for (const Shape& s : kShapes)
        if (Inside(s, x, y)) colour = s.colour;
    return colour;
}

// 4 x 4 samples a pixel: alpha is the part of the pixel the device covers, the colour the
// mean of the samples on it.
constexpr int kSamples = 4;

uint32_t Pixel(int px, int py, double unitsPerPixel) {
    unsigned sum[3] = {0, 0, 0}, covered = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
            double x = (px + (sx + 0.5) / kSamples) * unitsPerPixel;
            double y = (py + (sy + 0.5) / kSamples) * unitsPerPixel;
            int colour = ColourAt(x, y);
            if (colour < 0) continue;
            uint32_t rgb = StandardColours()[size_t(colour)];
            sum[0] += rgb >> 16;
            sum[1] += (rgb >> 8) & 0xFF;
            sum[2] += rgb & 0xFF;
            ++covered;
        }
    if (covered == 0) return 0;
    const unsigned all = kSamples * kSamples;
    uint32_t alpha = (covered * 255 + all / 2) / all;
    auto mean = [&](unsigned s) { return uint32_t((s + covered / 2) / covered); };
    return alpha << 24 | mean(sum[0]) << 16 | mean(sum[1]) << 8 | mean(sum[2]);
}

}  // namespace

std::vector<uint32_t> DrawIcon(int size) {
    if (size < 1 || size > 1024) return {};
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(size) * size_t(size));
    const double unitsPerPixel = 32.0 / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels.push_back(Pixel(x, y, unitsPerPixel));
    return pixels;
}

}  // namespace skingen
