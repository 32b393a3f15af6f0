// The application icon at the sizes launchers ask for (48 to 256 pixels and beyond), drawn
// from shapes laid out on the 32 x 32 icon's grid: the same strap, body, bevels, screen,
// thermometer, knob and lights, in the same standard colours, with smooth edges instead of
// the small icons' hand-placed pixels. The 16 and 32 pixel images stay those of icon.h.
#pragma once

#include <cstdint>
#include <vector>

namespace skingen {

// size x size pixels, 0xAARRGGBB, rows from the top; transparent around the device, edges
// partly covered. Empty for a size below 1 or above 1024.
std::vector<uint32_t> DrawIcon(int size);

}  // namespace skingen
