// One-pixel lines. A line of n steps along its major axis (n = the larger of |dx| and |dy|)
// sets, for i = 0 .. n - 1, the pixel whose major coordinate is i steps from the start and
// whose minor coordinate is i * |minor| / n steps, rounded half away from the start. The end
// point itself (i = n) is left out. Drawing the same line from its other end rounds the other
// way at exact halves, which is why a line drawn both ways may hold one pixel more there.
//
// Coordinates span the whole int range, so a line has up to 2^32 - 1 steps: the products of
// the rounding are formed in unsigned 64 bits, where they fit for any line, and the range of
// i is cut to the clip box before any pixel is visited: the work is bounded by the clip box's
// size, never by the line's length.
#include <algorithm>
#include <utility>

#include "platform/gdi/dc.h"

namespace {

struct Stepper {
    int64_t n;      // steps
    int64_t minor;  // |minor delta|
    // Minor offset after i steps: round(i * minor / n), halves away from the start, which is
    // floor((2 * i * minor + n) / (2 * n)). With 0 <= i < n and minor <= n, both below 2^32,
    // i * minor fits 64 unsigned bits; its quotient by n is rounded up exactly when twice the
    // remainder reaches n, and twice the remainder is below 2^33.
    int64_t Minor(int64_t i) const {
        const uint64_t product = static_cast<uint64_t>(i) * static_cast<uint64_t>(minor);
        const uint64_t steps = static_cast<uint64_t>(n);
        const uint64_t quotient = product / steps, remainder = product % steps;
        return static_cast<int64_t>(quotient + (2 * remainder >= steps ? 1 : 0));
    }
};

// The steps i in [lo, hi) whose coordinate start + sign * f(i) lies in [clipLo, clipHi), for a
// non-decreasing f over [lo, hi). Binary searches keep this exact for any line length.
template <typename F>
void Narrow(int64_t start, int sign, F f, int64_t clipLo, int64_t clipHi, int64_t* lo,
            int64_t* hi) {
    // Offsets allowed: sign > 0: [clipLo - start, clipHi - start); sign < 0: mirrored.
    int64_t offLo = sign > 0 ? clipLo - start : start - clipHi + 1;
    int64_t offHi = sign > 0 ? clipHi - start : start - clipLo + 1;  // exclusive
    auto firstAtLeast = [&](int64_t v) {
        int64_t a = *lo, b = *hi;
        while (a < b) {
            int64_t m = a + (b - a) / 2;
            if (f(m) >= v)
                b = m;
            else
                a = m + 1;
        }
        return a;
    };
    int64_t newLo = firstAtLeast(offLo), newHi = firstAtLeast(offHi);
    *lo = newLo;
    *hi = std::max(newLo, newHi);
}

}  // namespace

BOOL CDC::LineTo(int x, int y) {
    if (!m_created) return FALSE;
    CPoint from = std::exchange(m_pos, CPoint(x, y));
    if (!m_pen || m_pen->IsNull() || m_pen->Style() == PS_NULL) return TRUE;
    int64_t dx = int64_t{x} - from.x, dy = int64_t{y} - from.y;
    bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    int64_t majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
    Stepper s{majorDelta < 0 ? -majorDelta : majorDelta, minorDelta < 0 ? -minorDelta : minorDelta};
    if (s.n == 0) return TRUE;
    int majorSign = majorDelta < 0 ? -1 : 1, minorSign = minorDelta < 0 ? -1 : 1;
    int64_t majorStart = xMajor ? from.x : from.y, minorStart = xMajor ? from.y : from.x;
    int64_t majorLo = xMajor ? m_clip.left : m_clip.top,
            majorHi = xMajor ? m_clip.right : m_clip.bottom;
    int64_t minorLo = xMajor ? m_clip.top : m_clip.left,
            minorHi = xMajor ? m_clip.bottom : m_clip.right;

    int64_t lo = 0, hi = s.n;
    Narrow(
        majorStart, majorSign, [](int64_t i) { return i; }, majorLo, majorHi, &lo, &hi);
    Narrow(
        minorStart, minorSign, [&](int64_t i) { return s.Minor(i); }, minorLo, minorHi, &lo, &hi);
    // Steps that keep the minor coordinate form one run along the major axis, filled at once.
    // Every step left lies in the clip box, so the coordinates fit an int.
    const COLORREF color = m_pen->Color();
    for (int64_t i = lo; i < hi;) {
        const int64_t minorOffset = s.Minor(i);
        int64_t end = i + 1;
        while (end < hi && s.Minor(end) == minorOffset)
            ++end;
        const int64_t a = majorStart + majorSign * i, b = majorStart + majorSign * (end - 1);
        const int runLo = static_cast<int>(std::min(a, b)),
                  runHi = static_cast<int>(std::max(a, b));
        const int minor = static_cast<int>(minorStart + minorSign * minorOffset);
        FillClipped(xMajor ? CRect(runLo, minor, runHi + 1, minor + 1)
                           : CRect(minor, runLo, minor + 1, runHi + 1),
                    color);
        i = end;
    }
    return TRUE;
}
