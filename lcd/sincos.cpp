#include "lcd/sincos.h"

#ifdef WRISTSIM_GLIBC_SINCOS
#include <sys/platform/x86.h>

extern "C" {
// The three builds of glibc's sincos, taken from its static libm under these names.
void wristsim_glibc_sincos_fma(double, double*, double*);
void wristsim_glibc_sincos_fma4(double, double*, double*);
void wristsim_glibc_sincos_sse2(double, double*, double*);
// Where they set errno (for an infinite angle); nobody reads it.
extern thread_local int wristsim_glibc_sincos_errno;
thread_local int wristsim_glibc_sincos_errno = 0;
// Named by the archive's IFUNC resolver, which is dropped and never runs.
extern const char wristsim_glibc_sincos_unused;
const char wristsim_glibc_sincos_unused = 0;
}

namespace {

using SinCos = void (*)(double, double*, double*);

// libm.so's own choice, from the same CPU data glibc keeps (tunables included): FMA with
// AVX2, else FMA4, else SSE2.
SinCos Chosen() {
    if (CPU_FEATURE_ACTIVE(FMA) && CPU_FEATURE_ACTIVE(AVX2)) return wristsim_glibc_sincos_fma;
    if (CPU_FEATURE_ACTIVE(FMA4)) return wristsim_glibc_sincos_fma4;
    return wristsim_glibc_sincos_sse2;
}

}  // namespace

void LcdSinCos(double angle, double* sine, double* cosine) {
    static const SinCos chosen = Chosen();
    chosen(angle, sine, cosine);
}

#else
#include <cmath>

void LcdSinCos(double angle, double* sine, double* cosine) {
    *sine = std::sin(angle);
    *cosine = std::cos(angle);
}
#endif
