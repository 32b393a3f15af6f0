/*
 * Keeps a picture as two parallel arrays, material and brightness, and turns it into palette
 * indices at the end. Ramps() is the shared source: SkinPalette computes the colours of each
 * material's run and Indices picks entries from the same runs, so the indices are meaningful only
 * with that palette. Put sets both arrays for a pixel, while Add shifts the brightness alone.
 */
#include "res/skingen/canvas.h"

#include <algorithm>
#include <cmath>

namespace skingen {
namespace {

struct Key {
    float at;
    int r, g, b;
};

struct Ramp {
    Material material;
    int first;  // palette index of brightness 0
    int count;
    std::vector<Key> keys;  // colours at brightness stops, ascending
};

// Silver is kept a little cool so that no step of it lands on the backdrop's neutral grey.
const std::vector<Ramp>& Ramps() {
    // The runs must not overlap: they fill 1 to 40, 41 to 136, 137 to 184 and 185 to 224, leaving
    // 0 to the backdrop and 225 to the glass.
    static const std::vector<Ramp> ramps = {
        {Material::kStrap, 1, 40, {{0, 10, 13, 20}, {0.5f, 58, 68, 86}, {1, 150, 162, 184}}},
        {Material::kSilver,
         41,
         96,
         {{0, 36, 38, 44}, {0.35f, 112, 116, 124}, {0.7f, 188, 191, 198}, {1, 253, 253, 255}}},
        {Material::kGold,
         137,
         48,
         {{0, 48, 28, 6}, {0.4f, 150, 104, 28}, {0.75f, 226, 180, 70}, {1, 255, 246, 196}}},
        {Material::kBlack, 185, 40, {{0, 0, 0, 0}, {0.5f, 30, 32, 38}, {1, 120, 124, 134}}},
    };
    return ramps;
}

constexpr int kGlassIndex = 225;

// Finds the first stop at or above t and blends from the one before it, so a ramp needs at least
// two stops at different positions. For the strap, t = 0.25 lies halfway between 0 and 0.5 and
// gives (34, 41, 53).
uint32_t RampColour(const Ramp& ramp, float t) {
    size_t i = 1;
    while (i + 1 < ramp.keys.size() && t > ramp.keys[i].at)
        ++i;
    const Key& a = ramp.keys[i - 1];
    const Key& b = ramp.keys[i];
    float f = std::clamp((t - a.at) / (b.at - a.at), 0.0f, 1.0f);
    auto mix = [f](int u, int v) { return uint32_t(std::lround(u + (v - u) * f)); };
    return mix(a.r, b.r) << 16 | mix(a.g, b.g) << 8 | mix(a.b, b.b);
}

const Ramp* RampOf(Material m) {
    for (const Ramp& r : Ramps())
        if (r.material == m) return &r;
    return nullptr;
}

}  // namespace

std::vector<uint32_t> SkinPalette() {
    std::vector<uint32_t> palette(256, 0);
    palette[0] = kBackdropRgb;
    for (const Ramp& r : Ramps())
        for (int i = 0; i < r.count; ++i)
            palette[size_t(r.first + i)] = RampColour(r, float(i) / float(r.count - 1));
    palette[kGlassIndex] = kGlassRgb;
    return palette;
}

Canvas::Canvas(int width, int height)
    : w_(width),
      h_(height),
      mat_(size_t(width) * height, Material::kBackdrop),
      val_(size_t(width) * height, 0.0f) {}

void Canvas::Put(int x, int y, Material m, float brightness) {
    if (!Inside(x, y)) return;
    mat_[Index(x, y)] = m;
    val_[Index(x, y)] = std::clamp(brightness, 0.0f, 1.0f);
}

void Canvas::Add(int x, int y, float delta) {
    if (!Inside(x, y)) return;
    val_[Index(x, y)] = std::clamp(val_[Index(x, y)] + delta, 0.0f, 1.0f);
}

std::vector<uint8_t> Canvas::Indices() const {
    std::vector<uint8_t> out(mat_.size(), 0);
    for (size_t i = 0; i < mat_.size(); ++i) {
        if (mat_[i] == Material::kGlass) {
            out[i] = kGlassIndex;
        } else if (const Ramp* r = RampOf(mat_[i])) {
            // Brightness spreads over count - 1 steps: strap at 0.5 gives lround(19.5) = 20, hence
            // entry 21. The backdrop has no ramp and keeps index 0.
            out[i] = uint8_t(r->first + std::lround(val_[i] * float(r->count - 1)));
        }
    }
    return out;
}

float Grain(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    // Unsigned overflow wraps by definition, which keeps the hash identical everywhere.
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFF) / 32767.5f - 1.0f;
}

}  // namespace skingen
