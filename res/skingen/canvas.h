// The picture being painted: every pixel holds a material and a brightness from 0 (deepest
// shadow) to 1 (brightest highlight). Each material owns a run of palette entries, a ramp from
// its shadow colour to its highlight colour, so the finished picture is an 8-bit paletted image
// whose palette is fixed by the materials alone.
//
// Entry 0 is the backdrop grey and no other entry has that colour, so every pixel painted with
// a material differs from the backdrop; the glass has one exact colour of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skingen {

enum class Material : uint8_t { kBackdrop, kStrap, kSilver, kGold, kBlack, kGlass };

constexpr uint32_t kBackdropRgb = 0xCCCCCC;  // RGB(204,204,204)
constexpr uint32_t kGlassRgb = 0x99CC66;     // RGB(153,204,102)

// The 256 palette entries as 0xRRGGBB; entries past the materials' ramps are black.
std::vector<uint32_t> SkinPalette();

class Canvas {
public:
    Canvas(int width, int height);
    int Width() const { return w_; }
    int Height() const { return h_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    // Brightness is clamped to [0, 1]; points outside the canvas are ignored.
    void Put(int x, int y, Material m, float brightness);
    // Changes the brightness of a painted pixel, keeping its material.
    void Add(int x, int y, float delta);
    Material MaterialAt(int x, int y) const { return mat_[Index(x, y)]; }
    float BrightnessAt(int x, int y) const { return val_[Index(x, y)]; }

    // Palette indices, row by row from the top.
    std::vector<uint8_t> Indices() const;

private:
    size_t Index(int x, int y) const { return size_t(y) * w_ + x; }
    int w_, h_;
    std::vector<Material> mat_;
    std::vector<float> val_;
};

// A deterministic pseudo-random value in [-1, 1] for a pixel and a seed: the texture of
// brushed metal and rubber, the same on every run and every machine.
float Grain(int x, int y, uint32_t seed);

}  // namespace skingen
