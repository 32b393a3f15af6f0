/*
 * Turns pixels into text and compares them with drawings in test source. PictureIs parses the
 * expected drawing with ParsePicture, takes the rectangle's size from it and has PictureOf read
 * that rectangle from the bitmap, so that both sides are strings of one shape. The two functions
 * that list pixels scan whole bitmaps instead and return coordinates row by row.
 */
#include "tests/support/picture.h"

#include <algorithm>
#include <sstream>

std::vector<std::string> ParsePicture(const std::string& ascii) {
    std::vector<std::string> rows;
    std::istringstream in(ascii);
    for (std::string line; std::getline(in, line);)
        rows.push_back(line);
    auto blank = [](const std::string& r) {
        return r.find_first_not_of(" \t") == std::string::npos;
    };
    while (!rows.empty() && blank(rows.front()))
        rows.erase(rows.begin());
    while (!rows.empty() && blank(rows.back()))
        rows.pop_back();
    size_t indent = std::string::npos;
    for (const auto& r : rows)
        if (!blank(r)) indent = std::min(indent, r.find_first_not_of(" \t"));
    for (auto& r : rows) {
        // An inner blank row does not count towards the indent and may be shorter than it; it
        // becomes empty, since substr past the end would throw.
        r = r.size() > indent ? r.substr(indent) : std::string();
        while (!r.empty() && (r.back() == ' ' || r.back() == '\t'))
            r.pop_back();
    }
    return rows;
}

static char CharOf(const CBitmap& bmp, int x, int y) {
    COLORREF c = bmp.GetPixel(x, y);
    // '?' equals neither '#' nor '.', so such a pixel matches neither in a drawing.
    if (c == CLR_INVALID) return '?';
    return c == RGB(0, 0, 0) ? '#' : '.';
}

std::string PictureOf(const CBitmap& bmp, int left, int top, int width, int height) {
    std::string out;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x)
            out += CharOf(bmp, x, y);
        out += '\n';
    }
    return out;
}

testing::AssertionResult PictureIs(const CBitmap& bmp, int left, int top,
                                   const std::string& expected) {
    std::vector<std::string> rows = ParsePicture(expected);
    size_t width = 0;
    for (const auto& r : rows)
        width = std::max(width, r.size());
    int w = static_cast<int>(width), h = static_cast<int>(rows.size());
    std::string want;
    // Short rows are filled up with '.', so the pixels to their right are compared too.
    for (const auto& r : rows)
        want += r + std::string(width - r.size(), '.') + "\n";
    std::string got = PictureOf(bmp, left, top, w, h);
    if (got == want) return testing::AssertionSuccess();
    size_t i = 0;
    // Both strings have h rows of width + 1 characters and are known to differ, so this stops
    // before their end.
    while (got[i] == want[i])
        ++i;
    // The newline takes a place in each row: with width 10, index 25 is column 25 % 11 = 3 of row
    // 25 / 11 = 2.
    int x = left + static_cast<int>(i % (width + 1)), y = top + static_cast<int>(i / (width + 1));
    return testing::AssertionFailure()
           << "first differing pixel at (" << x << ", " << y << "): expected '" << want[i]
           << "', got '" << got[i] << "'\nexpected, from (" << left << ", " << top << "):\n"
           << want << "got:\n"
           << got;
}

std::vector<std::pair<int, int>> InkPixels(const CBitmap& bmp) {
    std::vector<std::pair<int, int>> ink;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (bmp.GetPixel(x, y) == RGB(0, 0, 0)) ink.emplace_back(x, y);
    return ink;
}

std::vector<std::pair<int, int>> DifferingPixels(const CBitmap& a, const CBitmap& b) {
    std::vector<std::pair<int, int>> diff;
    for (int y = 0; y < std::max(a.Height(), b.Height()); ++y)
        for (int x = 0; x < std::max(a.Width(), b.Width()); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) diff.emplace_back(x, y);
    return diff;
}
