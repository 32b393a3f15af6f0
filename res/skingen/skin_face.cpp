#include <algorithm>
#include <cmath>

#include "res/skingen/shade.h"
#include "res/skingen/skin.h"

namespace skingen {
namespace {

// Bezel and glass, inclusive pixel bounds.
constexpr int kBezelL = 37, kBezelT = 65, kBezelR = 171, kBezelB = 158, kBezelRadius = 8;
constexpr int kGlassL = 52, kGlassT = 80, kGlassR = 157, kGlassB = 147;

// Inside a rounded rectangle given by inclusive bounds and the corner radius.
bool InRoundRect(int x, int y, int l, int t, int r, int b, int radius) {
    if (x < l || x > r || y < t || y > b) return false;
    float cx = float(std::clamp(x, l + radius, r - radius));
    float cy = float(std::clamp(y, t + radius, b - radius));
    float dx = float(x) - cx, dy = float(y) - cy;
    return dx * dx + dy * dy <= (float(radius) + 0.3f) * (float(radius) + 0.3f);
}

struct Ellipse {
    float cx, cy, rx, ry;
    // 0 at the centre, 1 on the rim.
    float Rho(float x, float y) const {
        float u = (x - cx) / rx, v = (y - cy) / ry;
        return std::sqrt(u * u + v * v);
    }
};

// The well is a little off the knob's centre: the knob leans toward the wearer.
const Ellipse kWell = {104.5f, 195.0f, 21.2f, 18.3f};
const Ellipse kKnob = {103.5f, 199.5f, 10.0f, 11.0f};

void PaintPlate(Canvas* c, const Mask& outline) {
    // The plate tucks under the case, so its upper edge is a shadowed corner, not a rim.
    Mask plate = Part(outline, 0, 160, c->Width(), 221);
    const Finish kSatin = {0.58f, 1.2f, 0.35f, 0.9f, 4};
    Field lit = LightRaised(plate, 4.0f, kSatin);
    for (int y = 175; y <= 221; ++y)
        for (int x = 0; x < c->Width(); ++x) {
            if (!plate.At(x, y)) continue;
            float t = lit.At(x, y) - 0.24f * std::max(0.0f, 1.0f - float(y - 175) / 3.0f);
            c->Put(x, y, Material::kSilver, t + 0.012f * Grain(x, y, 21));
        }
}

void PaintWell(Canvas* c) {
    for (int y = 176; y <= 214; ++y)
        for (int x = 82; x <= 127; ++x) {
            float rho = kWell.Rho(float(x), float(y));
            if (rho > 1.0f) continue;
            float u = (float(x) - kWell.cx) / kWell.rx;
            float v = (float(y) - kWell.cy) / kWell.ry;  // -1 top, +1 bottom
            // How squarely a point on a ring faces the light, from -1 to 1.
            float facing = -(u + v) / (std::max(rho, 0.01f) * 1.4142f);
            float t = 0.54f - 0.2f * Smooth(-0.5f, 0.9f, v);
            if (rho > 0.88f) {
                // The lip: raised, lit on its upper left, dark on its lower right.
                t = 0.52f + 0.36f * facing - (rho > 0.96f ? 0.08f : 0.0f);
            } else if (rho > 0.78f) {
                // Just inside the lip the wall drops away: shaded under the lit side.
                t -= 0.12f * std::max(0.0f, facing) * Smooth(0.78f, 0.88f, rho);
            }
            // The knob's soft shadow falls down and to the right.
            float shadow = kKnob.Rho(float(x) - 2.5f, float(y) - 3.0f);
            t -= 0.12f * (1.0f - Smooth(0.9f, 1.25f, shadow));
            c->Put(x, y, Material::kSilver, t + 0.01f * Grain(x, y, 31));
        }
}

void PaintKnob(Canvas* c) {
    const Finish kGold = {0.58f, 0.9f, 0.55f, 1.0f, 1};
    for (int y = 188; y <= 211; ++y)
        for (int x = 93; x <= 114; ++x) {
            float rho = kKnob.Rho(float(x), float(y));
            if (rho > 1.0f) continue;
            if (rho > 0.86f) {
                c->Put(x, y, Material::kBlack, 0.08f);
                continue;
            }
            // A dome, its height falling toward the rim.
            float u = (float(x) - kKnob.cx) / (kKnob.rx * 0.9f);
            float v = (float(y) - kKnob.cy) / (kKnob.ry * 0.9f);
            float nz = std::sqrt(std::max(0.08f, 1.0f - u * u - v * v));
            float t = LightSlope(-u / nz * 0.7f, -v / nz * 0.7f, kGold);
            // A fine groove rings the top of the cap.
            if (std::abs(rho - 0.52f) < 0.05f) t -= 0.12f;
            c->Put(x, y, Material::kGold, t);
        }
}

// A small dark dot with a light centre.
void PaintMark(Canvas* c, int cx, int cy) {
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) {
            if (i * i + j * j > 5) continue;
            c->Put(cx + i, cy + j, Material::kBlack, 0.12f + (i + j < 0 ? 0.08f : 0.0f));
        }
    c->Put(cx, cy, Material::kSilver, 0.9f);
}

}  // namespace

void PaintBezelAndGlass(Canvas* c) {
    for (int y = kBezelT - 1; y <= kBezelB + 1; ++y)
        for (int x = kBezelL - 1; x <= kBezelR + 1; ++x) {
            bool in = InRoundRect(x, y, kBezelL, kBezelT, kBezelR, kBezelB, kBezelRadius);
            if (!in) {
                // The case is cut down around the bezel: a fine dark line.
                if (InRoundRect(x, y, kBezelL - 1, kBezelT - 1, kBezelR + 1, kBezelB + 1,
                                kBezelRadius + 1))
                    c->Add(x, y, x + y < kBezelL + kBezelB ? -0.3f : -0.15f);
                continue;
            }
            bool rim = !InRoundRect(x, y, kBezelL + 1, kBezelT + 1, kBezelR - 1, kBezelB - 1,
                                    kBezelRadius - 1);
            // Faintly glossy: a little lighter toward the light.
            float across = float(x - kBezelL) / float(kBezelR - kBezelL);
            float down = float(y - kBezelT) / float(kBezelB - kBezelT);
            float t = 0.17f - 0.11f * (across + down) * 0.5f;
            if (rim) t = (x - kBezelL < 10 || y - kBezelT < 10) ? 0.55f : 0.3f;
            // The glass sits lower than the bezel: the wall above and left of it is in shade,
            // the wall below and right of it catches the light.
            // A fine printed frame around the window.
            const int kFrameL = kGlassL - 5, kFrameT = kGlassT - 5;
            const int kFrameR = kGlassR + 5, kFrameB = kGlassB + 5;
            bool withinFrame = x >= kFrameL && x <= kFrameR && y >= kFrameT && y <= kFrameB;
            bool onFrame =
                withinFrame && (x == kFrameL || x == kFrameR || y == kFrameT || y == kFrameB);
            if (onFrame) t = 0.42f;
            if (x >= kGlassL - 1 && x <= kGlassR + 1 && y >= kGlassT - 1 && y <= kGlassB + 1)
                t = (x == kGlassL - 1 || y == kGlassT - 1) ? 0.0f : 0.34f;
            c->Put(x, y, Material::kBlack, t);
        }
    for (int y = kGlassT; y <= kGlassB; ++y)
        for (int x = kGlassL; x <= kGlassR; ++x) {
            bool corner = (x == kGlassL || x == kGlassR) && (y == kGlassT || y == kGlassB);
            if (!corner) c->Put(x, y, Material::kGlass, 0);
        }
}

void PaintJoystick(Canvas* c, const Mask& outline) {
    PaintPlate(c, outline);
    PaintWell(c);
    PaintKnob(c);
    PaintMark(c, 103, 173);
    PaintMark(c, 77, 199);
    PaintMark(c, 130, 199);
    PaintMark(c, 103, 216);
}

}  // namespace skingen
