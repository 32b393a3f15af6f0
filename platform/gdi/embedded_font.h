// The LCD's one font, the bytes of its TrueType file compiled into the program at build time
// (Liberation Mono Regular, see WRISTSIM_FONT_FILE), so that text has the same pixels on every
// machine whatever fonts it has installed. Read-only; the font engine opens it in memory.
#pragma once

#include <cstddef>

extern const unsigned char kEmbeddedFont[];
extern const size_t kEmbeddedFontSize;
