#include "res/skingen/shade.h"

#include <algorithm>
#include <cmath>

namespace skingen {

Field DistanceInside(const Mask& part, float cap) {
    Field d(part.Width(), part.Height());
    const int r = int(cap) + 2;
    for (int y = 0; y < part.Height(); ++y) {
        for (int x = 0; x < part.Width(); ++x) {
            if (!part.At(x, y)) continue;
            float best = cap * cap;
            for (int j = -r; j <= r; ++j)
                for (int i = -r; i <= r; ++i)
                    if (!part.At(x + i, y + j)) best = std::min(best, float(i * i + j * j));
            d.Ref(x, y) = std::min(cap, std::sqrt(best) - 0.5f);
        }
    }
    return d;
}

float LightSlope(float dx, float dy, const Finish& f) {
    // Surface normal (-dx, -dy, 1); light from the upper left, a little above the surface.
    const float lx = -0.5f, ly = -0.5f, lz = 0.7071f;
    float len = std::sqrt(dx * dx + dy * dy + 1.0f);
    float nx = -dx / len, ny = -dy / len, nz = 1.0f / len;
    float facing = nx * lx + ny * ly + nz * lz - lz;  // 0 for a flat top
    // Half vector between the light and the viewer, for the highlight.
    const float hx = -0.2706f, hy = -0.2706f, hz = 0.9239f;
    float gloss = std::max(0.0f, nx * hx + ny * hy + nz * hz);
    float s2 = gloss * gloss, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
    float s32 = s16 * s16;
    float flatGloss = 0.9239f;  // the highlight a flat top already has, taken as its base
    float f2 = flatGloss * flatGloss, f4 = f2 * f2, f8 = f4 * f4, f16 = f8 * f8;
    float f32 = f16 * f16;
    float light = f.slope * facing;
    if (light < 0) {
        // Shade deepens toward a floor instead of clipping, so rims turned away keep their form.
        const float kFloor = 0.05f;
        float room = f.flat - kFloor, dark = -light;
        light = -dark / (1.0f + dark / room);
    }
    return f.flat + light + f.shine * std::max(0.0f, s32 - f32);
}

// A binomial blur, five taps each way: rounds the steps of a pixel outline into smooth slopes.
Field Blur(const Field& in) {
    static const float k[5] = {1 / 16.0f, 4 / 16.0f, 6 / 16.0f, 4 / 16.0f, 1 / 16.0f};
    Field across(in.w, in.h), out(in.w, in.h);
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            float sum = 0;
            for (int i = -2; i <= 2; ++i)
                sum += k[i + 2] * in.At(std::clamp(x + i, 0, in.w - 1), y);
            across.Ref(x, y) = sum;
        }
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            float sum = 0;
            for (int j = -2; j <= 2; ++j)
                sum += k[j + 2] * across.At(x, std::clamp(y + j, 0, in.h - 1));
            out.Ref(x, y) = sum;
        }
    return out;
}

Field LightRaised(const Mask& part, float bevel, const Finish& f) {
    Field dist = DistanceInside(part, bevel);
    Field height(part.Width(), part.Height());
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x) {
            if (!part.At(x, y)) continue;
            float u = 1.0f - std::min(dist.At(x, y), bevel) / bevel;  // 1 at the edge
            height.Ref(x, y) = f.steepness * bevel * std::sqrt(std::max(0.0f, 1.0f - u * u));
        }
    for (int pass = 0; pass < std::max(1, f.softness); ++pass)
        height = Blur(height);
    Field out(part.Width(), part.Height());
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x) {
            if (!part.At(x, y)) continue;
            float dx = (height.At(x + 1, y) - height.At(x - 1, y)) * 0.5f;
            float dy = (height.At(x, y + 1) - height.At(x, y - 1)) * 0.5f;
            out.Ref(x, y) = LightSlope(dx, dy, f);
        }
    return out;
}

float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace skingen
