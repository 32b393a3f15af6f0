// LcdSinCos against the sine and cosine the platform's maths library gives: on glibc its
// shared libm, opened here at run time (the arcs' pixels were drawn from it), elsewhere the
// C++ library's.
#include "lcd/sincos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__linux__) && defined(__GLIBC__)
#include <dlfcn.h>
#endif

namespace {

using Fn = double (*)(double);

struct Reference {
    Fn sin = nullptr, cos = nullptr;
};

Reference Platform() {
#if defined(__linux__) && defined(__GLIBC__)
    void* libm = dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!libm) return {};
    return {reinterpret_cast<Fn>(dlsym(libm, "sin")), reinterpret_cast<Fn>(dlsym(libm, "cos"))};
#else
    return {[](double v) { return std::sin(v); }, [](double v) { return std::cos(v); }};
#endif
}

uint64_t Bits(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

double FromBits(uint64_t b) {
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// The number of angles whose sine or cosine is not the reference's to the bit (NaNs: any NaN).
int Mismatches(const Reference& ref, const std::vector<double>& angles) {
    int bad = 0;
    for (double a : angles) {
        double s = 0, c = 0;
        LcdSinCos(a, &s, &c);
        const double rs = ref.sin(a), rc = ref.cos(a);
        const bool sameSin = std::isnan(rs) ? std::isnan(s) : Bits(s) == Bits(rs);
        const bool sameCos = std::isnan(rc) ? std::isnan(c) : Bits(c) == Bits(rc);
        if (!sameSin || !sameCos) {
            if (++bad <= 5) ADD_FAILURE() << "angle " << std::hexfloat << a;
        }
    }
    return bad;
}

TEST(LcdSinCosTest, SpecialAnglesAreTheLibrarys) {
    const Reference ref = Platform();
    ASSERT_TRUE(ref.sin && ref.cos);
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> angles = {0.0,
                                        -0.0,
                                        inf,
                                        -inf,
                                        std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::denorm_min(),
                                        -std::numeric_limits<double>::min(),
                                        std::numeric_limits<double>::max(),
                                        -std::numeric_limits<double>::max(),
                                        3.141592653589793,
                                        1.5707963267948966,
                                        6.283185307179586,
                                        0x1p-27,
                                        0x1.921fb54442d18p+0,
                                        105414350.0,  // where the reduction needs many bits
                                        0x1p1023,
                                        1e22,
                                        2.0e9 * 3.141592653589793};
    EXPECT_EQ(Mismatches(ref, angles), 0);
}

// The angles arcs step through (from a start, 0.01 at a time, as LcdArc does), and angles
// over every exponent: the platform's builds of sine differ from one another in the last bit
// about once in a thousand, so a sweep this long tells a wrong build apart.
TEST(LcdSinCosTest, SweepsAreTheLibrarys) {
    const Reference ref = Platform();
    ASSERT_TRUE(ref.sin && ref.cos);
    std::vector<double> angles;
    for (double start : {0.0, -3.0, 4.71239, 1000.0})
        for (double a = start; a < start + 6.3; a += 0.01)
            angles.push_back(a);
    uint64_t x = 88172645463325252u;
    for (int i = 0; i < 1000000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // Most with exponents of 2^-30 to 2^30, where angles are met; every eighth any bits.
        const uint64_t exponent = 1023 - 30 + (x >> 52) % 61;
        angles.push_back(i % 8 ? FromBits((x & 0x800FFFFFFFFFFFFFu) | exponent << 52)
                               : FromBits(x));
    }
    EXPECT_EQ(Mismatches(ref, angles), 0);
}

}  // namespace
