// The in-place roundings against libm's nearbyint and lround, which they stand in for.
#include "platform/gdi/rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

double FromBits(uint64_t b) {
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

std::vector<double> Values() {
    std::vector<double> v = {0.0,
                             -0.0,
                             0.5,
                             -0.5,
                             1.5,
                             -1.5,
                             2.5,
                             -2.5,
                             0.49999999999999994,
                             -0.49999999999999994,
                             1e-300,
                             -1e-300,
                             4503599627370495.5,
                             -4503599627370495.5,
                             4503599627370496.0,
                             4503599627370497.0,
                             -4503599627370497.0,
                             9007199254740993.0,
                             1e300,
                             -1e300,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (int i = -70; i <= 70; ++i)
        for (double f : {0.25, 0.5, 0.75})
            v.push_back(i + f);
    uint64_t x = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 200000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const uint64_t exponent = 1023 - 4 + (x >> 52) % 60;  // 2^-4 to 2^55
        v.push_back(FromBits((x & 0x800FFFFFFFFFFFFFu) | exponent << 52));
    }
    return v;
}

// The same integer in every rounding mode the machine has (a zero's sign aside: the callers
// turn the result into an int).
TEST(RoundingTest, RoundToIntegralIsNearbyint) {
    const std::vector<double> values = Values();
    const int before = std::fegetround();
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        if (std::fesetround(mode) != 0) continue;
        int bad = 0;
        for (double v : values) {
            const double want = std::nearbyint(v), got = RoundToIntegral(v);
            if (!(got == want) && ++bad <= 5)
                ADD_FAILURE() << "mode " << mode << ": " << std::hexfloat << v << " gave " << got
                              << ", not " << want;
        }
        EXPECT_EQ(bad, 0) << "mode " << mode;
    }
    std::fesetround(before);
    EXPECT_TRUE(std::isnan(RoundToIntegral(std::numeric_limits<double>::quiet_NaN())));
}

// Halves away from zero, and just under a half towards it (where some C libraries' lround,
// computing floor(v + 0.5), is off by one).
TEST(RoundingTest, RoundHalfAwayRoundsHalvesAwayFromZero) {
    const struct {
        double v;
        long long want;  // long is 32 bits on Windows and wasm: those beyond it are skipped
    } cases[] = {{0.0, 0},
                 {0.5, 1},
                 {-0.5, -1},
                 {1.5, 2},
                 {2.5, 3},
                 {-2.5, -3},
                 {0.49999999999999994, 0},
                 {-0.49999999999999994, 0},
                 {1.4999999999999998, 1},
                 {4503599627370495.5, 4503599627370496},
                 {1e6, 1000000},
                 {2.0000000000000004, 2}};
    for (const auto& c : cases) {
        if (!(std::fabs(c.v) < static_cast<double>(std::numeric_limits<long>::max()))) continue;
        EXPECT_EQ(static_cast<long long>(RoundHalfAway(c.v)), c.want) << std::hexfloat << c.v;
    }
}

#ifdef __GLIBC__
// Against the lround it stands in for (the X back ends', on glibc).
TEST(RoundingTest, RoundHalfAwayIsGlibcsLround) {
    int bad = 0;
    for (double v : Values()) {
        // Where long holds the answer, and more than the callers pass.
        if (!(std::fabs(v) < static_cast<double>(std::numeric_limits<long>::max()))) continue;
        if (RoundHalfAway(v) != std::lround(v) && ++bad <= 5) ADD_FAILURE() << std::hexfloat << v;
    }
    EXPECT_EQ(bad, 0);
}
#endif

}  // namespace
