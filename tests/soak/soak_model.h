// What the device should do, written down a second time from the device's description alone,
// for the soak test to hold the real window against: the converter's arithmetic, the hit
// rectangles, the outline, the two shapes, and where random presses land. Nothing here calls the
// code under test.
#pragma once

#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/soak/soak_outline.h"

namespace soak {

struct Pt {
    int x = 0, y = 0;
};

// Right column and bottom row outside.
struct Box {
    int left, top, right, bottom;
    bool Holds(Pt p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

// The hit codes and their rectangles in window coordinates, in the order they are tried.
constexpr int kBody = 0, kScreen = 1, kLeft = 2, kRight = 3, kUp = 4, kDown = 5, kSideLower = 6,
              kSideUpper = 7, kZoomed = 8;
struct HitArea {
    int code;
    Box box;
};
constexpr HitArea kHitAreas[] = {
    {kScreen, {51, 78, 157, 146}},    {kLeft, {65, 188, 91, 204}},
    {kRight, {115, 184, 141, 206}},   {kUp, {89, 162, 111, 182}},
    {kDown, {89, 206, 117, 226}},     {kSideLower, {187, 136, 197, 148}},
    {kSideUpper, {191, 76, 197, 92}},
};
constexpr Box kZoomBox{0, 0, 408, 256};
constexpr Pt kWindowSize{575, 340};

inline int DeviceHitCode(Pt p) {
    for (const HitArea& a : kHitAreas)
        if (a.box.Holds(p)) return a.code;
    return kBody;
}

// The outline as rectangles, parsed once from the bands.
class Outline {
public:
    static const Outline& Device() {
        static const Outline outline(kOutlineBands);
        return outline;
    }
    bool Holds(Pt p) const {
        for (const Box& r : m_rects)
            if (r.Holds(p)) return true;
        return false;
    }
    const std::vector<Box>& Rects() const { return m_rects; }

private:
    explicit Outline(const char* bands) {
        std::istringstream in(bands);
        for (std::string line; std::getline(in, line);) {
            int top = 0, bottom = 0, used = 0;
            std::sscanf(line.c_str(), "%d-%d %n", &top, &bottom, &used);
            std::istringstream spans(line.substr(static_cast<size_t>(used)));
            for (std::string span; std::getline(spans, span, ',');) {
                int left = 0, right = 0;
                std::sscanf(span.c_str(), "%d-%d", &left, &right);
                m_rects.push_back({left, top, right, bottom});
            }
        }
    }
    std::vector<Box> m_rects;
};

// A random place for the pointer, named for a failure's report: inside a hit rectangle, near
// the edge of one, near the outline's edge, or anywhere in or around the window.
template <class Rng>
Pt RandomPoint(Rng& rng, std::string* what) {
    auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    static const char* names[] = {"",   "screen", "left",       "right",
                                  "up", "down",   "side-lower", "side-upper"};
    const int kind = between(0, 9);
    if (kind < 7) {
        const HitArea& a = kHitAreas[kind];
        if (between(0, 1)) {
            *what = std::string("in ") + names[a.code];
            return {between(a.box.left, a.box.right - 1), between(a.box.top, a.box.bottom - 1)};
        }
        *what = std::string("at the edge of ") + names[a.code];
        return {between(a.box.left - 2, a.box.right + 1), between(a.box.top - 2, a.box.bottom + 1)};
    }
    if (kind == 7) {
        const std::vector<Box>& rects = Outline::Device().Rects();
        const Box& r = rects[static_cast<size_t>(between(0, static_cast<int>(rects.size()) - 1))];
        *what = "at the outline's edge";
        const int edge = between(0, 1) ? r.left : r.right;
        return {between(edge - 2, edge + 1), between(r.top, r.bottom - 1)};
    }
    *what = "anywhere";
    return {between(-20, kWindowSize.x + 20), between(-20, kWindowSize.y + 20)};
}

// The converter: Fahrenheit is the input; the step is added in float, Celsius derived from it
// in double and rounded to float once.
struct Converter {
    float fahrenheit = 60.0f;
    float celsius = Derive(60.0f);

    static float Derive(float f) { return static_cast<float>((double{f} - 32.0) * (5.0 / 9.0)); }
    void Step(float step) {
        fahrenheit = fahrenheit + step;
        celsius = Derive(fahrenheit);
    }
    void Key(int code) {
        if (code == kLeft) Step(-1.0f);
        if (code == kRight) Step(1.0f);
        if (code == kUp) Step(5.0f);
        if (code == kDown) Step(-5.0f);
    }
    static std::string Text(float v) {
        char s[48];
        std::snprintf(s, sizeof s, "= %.1f", double{v});
        return s;
    }
};

// The device as a whole: converter, view, place on the screen, latest hit code, and how often
// its shape was set.
struct Device {
    Converter conv;
    bool zoomed = false;
    Pt origin;
    int hitCode = kBody;
    int shapeChanges = 0;

    bool InShape(Pt p) const { return zoomed ? kZoomBox.Holds(p) : Outline::Device().Holds(p); }
    int HitCode(Pt p) const { return zoomed ? kZoomed : DeviceHitCode(p); }
    // A press the window system delivers; true when it starts a move of the window.
    bool Press(Pt p) {
        hitCode = HitCode(p);
        if (hitCode == kBody) return true;
        if (hitCode == kScreen || hitCode == kZoomed) {
            zoomed = hitCode == kScreen;
            ++shapeChanges;
            if (hitCode == kZoomed) hitCode = kBody;
        }
        conv.Key(hitCode);
        return false;
    }
};

}  // namespace soak
