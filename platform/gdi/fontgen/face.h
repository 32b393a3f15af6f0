// The LCD's face for the font generator: Liberation Mono Regular from the bytes compiled into
// the generator (embedded_font.h), opened by FreeType with only the modules this face needs
// where FreeType is linked in statically, and never configured from the environment
// (FREETYPE_PROPERTIES would change the glyphs), so that the tables come out the same on
// every machine.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>

// The face over data (which must outlive it), Unicode charmap selected; nullptr when FreeType
// refuses it. The library and face are kept for the life of the process.
FT_Face OpenFace(const unsigned char* data, size_t size);
