// The built-in bitmap font: 5 x 9 glyphs of our own for printable ASCII (32..126) and a box
// for every other byte, seven rows above the baseline and two below. It is what text falls
// back to when the compiled-in face cannot be loaded or the font engine fails, so text never
// vanishes. Layout follows the request as far as a fixed bitmap can: the advance is the
// requested average width when one is given (else 6), and the ascent and descent are derived
// from the requested height in the proportions of a typical font, so lines sit where the
// real font would put them. The glyphs themselves are never scaled.
#pragma once

#include <memory>

#include "platform/gdi/font.h"

// The built-in font laid out for this request (height and width only are used).
std::shared_ptr<const RealizedFont> MakeBuiltinFont(const LOGFONT& request);
