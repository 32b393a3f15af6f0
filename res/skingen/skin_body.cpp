#include <algorithm>
#include <cmath>

#include "res/skingen/shade.h"
#include "res/skingen/skin.h"

namespace skingen {
namespace {

// Rows of the parts, top to bottom.
constexpr int kStrapTopEnd = 46, kLugsEnd = 52, kCaseEnd = 174, kPlateEnd = 221;
// The left side's raised strip ends where the left button begins.
constexpr int kRailEnd = 134;

// A rib every four rows: its upper face catches the light, a groove lies under it.
float Rib(int y) {
    static const float kProfile[4] = {0.10f, 0.04f, -0.03f, -0.16f};
    return kProfile[(y % 4 + 4) % 4];
}

void PaintStrap(Canvas* c, const Mask& strap, int farEnd, int nearEnd) {
    const Finish kRubber = {0.42f, 0.9f, 0.15f, 0.9f, 3};
    Field lit = LightRaised(strap, 4.0f, kRubber);
    for (int y = 0; y < c->Height(); ++y)
        for (int x = 0; x < c->Width(); ++x) {
            if (!strap.At(x, y)) continue;
            // The strap bends away from the viewer toward its far end, and lies in the shadow of
            // the lug where it meets the case.
            float away = std::abs(float(y - nearEnd)) / std::abs(float(farEnd - nearEnd));
            float t = lit.At(x, y) - 0.14f * away * away;
            float toLug = 1.0f - std::abs(float(y - nearEnd)) / 4.0f;
            if (toLug > 0) t -= 0.18f * toLug;
            bool ribbed = std::abs(y - nearEnd) > 2 && std::abs(y - farEnd) > 2;
            if (ribbed) t += Rib(y) * (0.6f + 0.4f * Smooth(0.0f, 3.0f, lit.At(x, y)));
            t += 0.015f * Grain(x, y, 11);
            c->Put(x, y, Material::kStrap, t);
        }
}

}  // namespace

Mask Part(const Mask& outline, int x0, int y0, int x1, int y1) {
    Mask part(outline.Width(), outline.Height());
    for (int y = std::max(0, y0); y <= std::min(y1, outline.Height() - 1); ++y)
        for (int x = std::max(0, x0); x <= std::min(x1, outline.Width() - 1); ++x)
            part.Set(x, y, outline.At(x, y));
    return part;
}

void PaintStraps(Canvas* c, const Mask& outline) {
    PaintStrap(c, Part(outline, 0, 0, c->Width(), kStrapTopEnd), 10, kStrapTopEnd);
    PaintStrap(c, Part(outline, 0, kPlateEnd + 1, c->Width(), c->Height()), 260, kPlateEnd + 1);
}

// The hinge that holds the strap: a bar rounded top to bottom, in three knuckles, the middle
// one (the strap's) set a little back.
void PaintLugs(Canvas* c, const Mask& outline) {
    Mask lugs = Part(outline, 0, kStrapTopEnd + 1, c->Width(), kLugsEnd);
    const Finish kPolished = {0.6f, 1.2f, 0.4f, 1.0f, 1};
    Field ends = LightRaised(lugs, 3.0f, kPolished);
    static const float kRow[6] = {0.46f, 0.72f, 0.84f, 0.66f, 0.44f, 0.24f};
    const int kGapLeft = 78, kGapRight = 138;
    for (int y = kStrapTopEnd + 1; y <= kLugsEnd; ++y)
        for (int x = 0; x < c->Width(); ++x) {
            if (!lugs.At(x, y)) continue;
            float t = kRow[y - kStrapTopEnd - 1] + (ends.At(x, y) - kPolished.flat);
            if (x > kGapLeft && x < kGapRight) t -= 0.08f;
            if (x == kGapLeft || x == kGapRight) t = 0.1f;
            if (x == kGapLeft + 1 || x == kGapRight + 1) t += 0.1f;
            c->Put(x, y, Material::kSilver, t + 0.015f * Grain(x, y, 5));
        }
}

void PaintCase(Canvas* c, const Mask& outline) {
    Mask body = Part(outline, 17, kLugsEnd + 1, 193, kCaseEnd);
    const Finish kBrushed = {0.6f, 1.5f, 0.45f, 0.9f, 4};
    Field lit = LightRaised(body, 7.0f, kBrushed);
    for (int y = kLugsEnd + 1; y <= kCaseEnd; ++y)
        for (int x = 17; x <= 193; ++x) {
            if (!body.At(x, y)) continue;
            // Brushed from side to side: streaks run along the rows.
            float streak = 0.02f * Grain(0, y, 3) + 0.012f * Grain(x, y, 4);
            // The face mirrors a brighter sky toward the upper left.
            float across = float(x - 17) / 176.0f, down = float(y - kLugsEnd) / 122.0f;
            float sheen = 0.07f * (0.5f - 0.5f * (across + down));
            c->Put(x, y, Material::kSilver, lit.At(x, y) + streak + sheen);
        }
}

void PaintSideButtons(Canvas* c, const Mask& outline) {
    const Finish kButton = {0.62f, 1.6f, 0.5f, 1.0f, 1};
    Mask right = Part(outline, 194, kLugsEnd + 1, c->Width(), kCaseEnd);
    Mask left = Part(outline, 0, kRailEnd + 1, 16, kCaseEnd);
    for (const Mask* m : {&right, &left}) {
        Field lit = LightRaised(*m, 1.6f, kButton);
        for (int y = 0; y < c->Height(); ++y)
            for (int x = 0; x < c->Width(); ++x)
                if (m->At(x, y)) c->Put(x, y, Material::kSilver, lit.At(x, y));
    }
    // The seam between each right-side button and the case.
    for (int y = kLugsEnd + 1; y <= kCaseEnd; ++y)
        if (right.At(194, y)) c->Put(194, y, Material::kSilver, 0.3f);
    // The raised strip above the left button: its outer face toward the light, a shaded
    // seam against the case, darker ends.
    for (int y = kLugsEnd + 1; y <= kRailEnd; ++y) {
        bool wide = outline.At(15, y);
        bool end = y == kRailEnd || !outline.At(16, y - 1) || !outline.At(16, y + 1);
        float shade = end ? -0.15f : 0.0f;
        if (wide) c->Put(15, y, Material::kSilver, 0.82f + shade);
        if (outline.At(16, y)) c->Put(16, y, Material::kSilver, (wide ? 0.5f : 0.72f) + shade);
    }
}

// Where the surface turns away at the silhouette it catches less light; pixels that stand
// almost alone on the outline read as the partly covered pixels of a smooth edge.
void DefineSilhouette(Canvas* c, const Mask& outline) {
    Canvas before = *c;
    for (int y = 0; y < c->Height(); ++y)
        for (int x = 0; x < c->Width(); ++x) {
            if (!outline.At(x, y)) continue;
            int inside = outline.At(x - 1, y) + outline.At(x + 1, y) + outline.At(x, y - 1) +
                         outline.At(x, y + 1);
            float t = before.BrightnessAt(x, y);
            if (inside <= 1) {
                c->Put(x, y, before.MaterialAt(x, y), 0.5f * t + 0.25f);
            } else if (inside < 4) {
                c->Put(x, y, before.MaterialAt(x, y), 0.88f * t + 0.02f);
            }
        }
}

Canvas PaintSkin() {
    Canvas c(kSkinWidth, kSkinHeight);
    Mask outline = OutlineMask(kSkinWidth, kSkinHeight);
    PaintStraps(&c, outline);
    PaintLugs(&c, outline);
    PaintCase(&c, outline);
    PaintSideButtons(&c, outline);
    PaintBezelAndGlass(&c);
    PaintJoystick(&c, outline);
    DefineSilhouette(&c, outline);
    return c;
}

}  // namespace skingen
