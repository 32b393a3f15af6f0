// Shading of raised parts under one light from the top left. A part is given as a mask; its
// edges are rounded over a bevel of a few pixels, found from each pixel's distance to the
// part's border, and the brightness comes from the surface's slope: rims facing the light are
// bright, rims facing away are dark, the flat top lies in between. Only +, -, *, / and sqrt are
// used, so the picture comes out the same with every conforming compiler and library.
#pragma once

#include <cstddef>
#include <vector>

#include "res/skingen/outline.h"

namespace skingen {

// A field of floats over the picture, row by row from the top.
struct Field {
    int w = 0, h = 0;
    std::vector<float> v;
    Field(int width, int height) : w(width), h(height), v(size_t(width) * height, 0.0f) {}
    float At(int x, int y) const {
        return x >= 0 && y >= 0 && x < w && y < h ? v[size_t(y) * w + x] : 0.0f;
    }
    float& Ref(int x, int y) { return v[size_t(y) * w + x]; }
};

// Distance from each pixel of the part to the nearest pixel outside it, less half a pixel,
// capped at `cap`; 0 outside the part.
Field DistanceInside(const Mask& part, float cap);

struct Finish {
    float flat;       // brightness of a flat top
    float slope;      // how much a rim's tilt toward or away from the light changes it
    float shine;      // strength of the highlight on rims that face the light squarely
    float steepness;  // height gained per pixel across the bevel
    int softness;     // passes of blur over the heights: more smooths a stepped outline
};

// The brightness of every pixel of a part rounded over `bevel` pixels.
Field LightRaised(const Mask& part, float bevel, const Finish& finish);

// Brightness of a surface with slope (dx, dy) (height change per pixel), under the light.
float LightSlope(float dx, float dy, const Finish& finish);

float Smooth(float edge0, float edge1, float x);

}  // namespace skingen
