// The device picture, painted part by part into the outline: straps, lugs, case and side
// buttons (skin_body.cpp), bezel, glass and joystick (skin_face.cpp). Every pixel inside the
// outline gets a material, every pixel outside stays backdrop, so the picture's silhouette is
// the outline itself.
#pragma once

#include "res/skingen/canvas.h"
#include "res/skingen/outline.h"

namespace skingen {

constexpr int kSkinWidth = 202;
constexpr int kSkinHeight = 269;

Canvas PaintSkin();

// The outline's pixels within the inclusive box (x0, y0)-(x1, y1).
Mask Part(const Mask& outline, int x0, int y0, int x1, int y1);

void PaintStraps(Canvas* c, const Mask& outline);
void PaintLugs(Canvas* c, const Mask& outline);
void PaintCase(Canvas* c, const Mask& outline);
void PaintSideButtons(Canvas* c, const Mask& outline);
void PaintBezelAndGlass(Canvas* c);
void PaintJoystick(Canvas* c, const Mask& outline);

}  // namespace skingen
