// The application icon: a small front view of the device in the standard 16 colours, at
// 32 x 32 and 16 x 16, transparent around the device.
#pragma once

#include "res/skingen/formats.h"

namespace skingen {

IconImage Icon32();
IconImage Icon16();

}  // namespace skingen
