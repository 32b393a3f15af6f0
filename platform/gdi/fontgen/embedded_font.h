// The LCD's one font, the bytes of its TrueType file compiled into the font generator
// (Liberation Mono Regular, see WRISTSIM_FONT_FILE), so that the tables it writes do not
// depend on the fonts a machine has installed. Read-only; FreeType opens it in memory.
#pragma once

#include <cstddef>

extern const unsigned char kEmbeddedFont[];
extern const size_t kEmbeddedFontSize;
