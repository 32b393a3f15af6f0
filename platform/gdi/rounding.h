// Rounding to an integer as libm's nearbyint and lround do, to the bit, without libm (the
// programs load no libm.so: see cmake/glibc_sincos.cmake). Both are exactly specified by
// IEEE 754 and C, so any correct implementation gives the same results on every input.
#pragma once

#include <cmath>

// nearbyint: the integer the current rounding mode rounds to, raising no exception. Below
// 2^52 in magnitude, adding 2^52 (with the sign) lands where doubles are one apart, so the
// sum is the value rounded by the mode (2^52 is even: ties to even agree), and taking 2^52
// away again is exact. From 2^52 every double is an integer; NaN stays NaN. Only the sign of
// a zero result may differ from nearbyint's (-0.4 gives +0.0 under round-to-nearest).
inline double RoundToIntegral(double v) {
    constexpr double k2p52 = 4503599627370496.0;
    if (!(std::fabs(v) < k2p52)) return v;
    return v >= 0 ? (v + k2p52) - k2p52 : (v - k2p52) + k2p52;
}

// lround for a finite value of at most LONG_MAX in magnitude: the nearest integer, halves
// away from zero. The fraction v - trunc(v) is exact, so the comparison with one half is too.
inline long RoundHalfAway(double v) {
    const long whole = static_cast<long>(v);
    const double fraction = v - static_cast<double>(whole);
    if (fraction >= 0.5) return whole + 1;
    if (fraction <= -0.5) return whole - 1;
    return whole;
}
