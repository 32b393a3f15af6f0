// A realised font rasterised by FreeType, one-bit (no grey edges: the LCD has two colours).
// The face is the generator's (face.h), opened once and kept for the life of the process; each font
// has a size of its own on it. The character height is the em size for a negative request
// and the cell height (ascent + descent) for a positive one; a width squeezes the font
// horizontally so that its average character width becomes that width, and a fixed-pitch
// font then advances by exactly that width. With width 0 the font keeps its own proportions
// and its own hinted advances. Glyphs are rendered when first asked for and kept.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

#include "platform/gdi/font.h"

// The font for this request's height and width on face, which must outlive it; null when
// FreeType refuses the size.
std::shared_ptr<const RealizedFont> MakeFreeTypeFont(FT_Face face, int lfHeight, int lfWidth,
                                                     bool fixedPitch);
