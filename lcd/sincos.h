// LcdSinCos: the sine and cosine of an angle in radians, to the bit what glibc's libm gives on
// this machine (the arcs' pixels are drawn from them), for every double, infinities and NaNs
// included. Where the build carries glibc's sincos (cmake/glibc_sincos.cmake) no libm is
// loaded for it; elsewhere it is std::sin and std::cos. Sets no errno.
#pragma once

void LcdSinCos(double angle, double* sine, double* cosine);
