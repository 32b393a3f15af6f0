/*
 * Turns raw property items and monitor records into rectangles within the screen, and picks from
 * them a monitor, a work area, a window position and a scale. ListedAreas and ChooseMonitor both
 * pass what they read through Cut, which does the clipping in 64 bits before narrowing to int. No
 * state is kept between calls, and an area of zero marks a rectangle as absent throughout.
 */
#include "platform/window/xlib/properties.h"

#include <algorithm>
#include <cstring>

namespace xlib {

namespace {

int64_t Area(const native::Rect& r) {
    // Widened before the multiplication, since a product of two int sides can exceed an int: 65536
    // x 65536 is 4294967296.
    return int64_t{r.right - r.left} * (r.bottom - r.top);
}

// A 32-bit item as it was on the server, whatever Xlib's sign extension made of it.
uint32_t Item(unsigned long value) {
    return static_cast<uint32_t>(value);
}

// A rectangle of 64-bit sides cut to the screen, whose sides are ints.
native::Rect Cut(int64_t left, int64_t top, int64_t right, int64_t bottom,
                 const native::Rect& screen) {
    const int64_t l = std::max<int64_t>(left, screen.left), t = std::max<int64_t>(top, screen.top);
    const int64_t r = std::min<int64_t>(right, screen.right);
    const int64_t b = std::min<int64_t>(bottom, screen.bottom);
    // Past this check each side lies between the screen's own sides, so the casts to int lose
    // nothing.
    if (l >= r || t >= b) return {};
    return {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)};
}

// The monitor record's layout (RandR's xRRMonitorInfo), in the connection's byte order,
// which is this machine's: name, primary, automatic, noutput, x, y, width, height, and the
// size in millimetres; its outputs follow it.
constexpr size_t kMonitorRecord = 24;

// Copies the bytes because a field in the body need not be aligned for T.
template <class T>
T Read(const uint8_t* at) {
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// One side of the window on one axis: kept where it lies within [low, high), else moved in.
int Onto(int at, int length, int low, int high) {
    const int64_t start = at, end = int64_t{at} + length;
    if (start >= low && end <= high) return at;
    // Tested before the far edge: for a window longer than the span, high - length would fall
    // below low. A shorter one ends flush, so 100 long at 1900 within [0, 1920) moves to 1820.
    if (int64_t{length} >= int64_t{high} - low) return low;
    if (start < low) return low;
    return static_cast<int>(int64_t{high} - length);
}

}  // namespace

native::Rect Intersection(const native::Rect& a, const native::Rect& b) {
    return Cut(a.left, a.top, a.right, a.bottom, b);
}

uint32_t CurrentDesktop(const std::vector<unsigned long>& items) {
    return items.empty() ? 0 : Item(items[0]);
}

std::vector<native::Rect> ListedAreas(const std::vector<unsigned long>& items, uint64_t first,
                                      uint64_t count, const native::Rect& screen) {
    std::vector<native::Rect> areas;
    // The division drops an incomplete group of four at the end, so v[3] below stays inside the
    // items.
    const uint64_t listed = items.size() / 4;
    for (uint64_t i = first; i < listed && areas.size() < count; ++i) {
        const unsigned long* v = &items[i * 4];
        const int64_t x = static_cast<int32_t>(Item(v[0])), y = static_cast<int32_t>(Item(v[1]));
        // Positions are signed and sizes unsigned: x = -10 with width 100 spans -10 to 90, which a
        // screen starting at 0 cuts to 0 to 90.
        const native::Rect r = Cut(x, y, x + Item(v[2]), y + Item(v[3]), screen);
        if (Area(r) > 0) areas.push_back(r);
    }
    return areas;
}

bool ParseMonitors(const uint8_t* body, size_t size, uint32_t count,
                   std::vector<Monitor>* monitors) {
    monitors->clear();
    size_t at = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // at never passes size, so this unsigned subtraction cannot wrap.
        if (size - at < kMonitorRecord) {
            monitors->clear();
            return false;
        }
        const uint8_t* m = body + at;
        const uint64_t outputs = uint64_t{Read<uint16_t>(m + 6)} * 4;
        monitors->push_back({Read<int16_t>(m + 8), Read<int16_t>(m + 10), Read<uint16_t>(m + 12),
                             Read<uint16_t>(m + 14), m[4] != 0});
        at += kMonitorRecord;
        // Checked before at advances, which keeps that rule: with 32 bytes, a first record naming
        // 2 outputs ends exactly at 32, while 3 outputs need 12 bytes where 8 remain.
        if (outputs > size - at) {
            monitors->clear();
            return false;
        }
        at += static_cast<size_t>(outputs);
    }
    return true;
}

native::Rect ChooseMonitor(const std::vector<Monitor>& monitors, const native::Rect& screen) {
    native::Rect chosen;
    bool found = false, primary = false;
    for (const Monitor& m : monitors) {
        const native::Rect r =
            Cut(m.x, m.y, int64_t{m.x} + m.width, int64_t{m.y} + m.height, screen);
        // The first non-empty monitor is taken, and only a primary one may then replace it; after
        // a primary, nothing does.
        if (Area(r) == 0 || (found && (primary || !m.primary))) continue;
        chosen = r;
        found = true;
        primary = m.primary;
    }
    return found ? chosen : screen;
}

native::Rect WorkAreaOnMonitor(const native::Rect& monitor,
                               const std::vector<native::Rect>& perMonitor,
                               const native::Rect* desktop) {
    native::Rect best;
    // The strict comparison keeps the earlier area on a tie, and areas off the monitor never
    // replace the empty start.
    for (const native::Rect& r : perMonitor)
        if (Area(Intersection(r, monitor)) > Area(best)) best = Intersection(r, monitor);
    if (Area(best) == 0 && desktop) best = Intersection(*desktop, monitor);
    return Area(best) > 0 ? best : monitor;
}

native::Point OnScreen(native::Point at, int width, int height, const native::Rect& screen) {
    return {Onto(at.x, width, screen.left, screen.right),
            Onto(at.y, height, screen.top, screen.bottom)};
}

int FitScale(int scale, int width, int height, const native::Rect& monitor) {
    const int64_t w = int64_t{monitor.right} - monitor.left;
    const int64_t h = int64_t{monitor.bottom} - monitor.top;
    int s = std::max(1, scale);
    // At scale 3, an 800 x 600 window on a 1920 x 1080 monitor is too wide (2400), at 2 too tall
    // (1200), so 1 is returned.
    while (s > 1 && (int64_t{width} * s > w || int64_t{height} * s > h))
        --s;
    return s;
}

}  // namespace xlib
