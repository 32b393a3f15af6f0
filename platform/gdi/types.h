// Value types of the drawing layer: colours, points, sizes, rectangles and strings, with the
// platform's conventions kept: a COLORREF has red in its low byte, and a rectangle holds
// left <= x < right, top <= y < bottom (right column and bottom row outside).
#pragma once

#include <cstdint>
#include <string>

using BOOL = int;
using UINT = unsigned int;
using DWORD = uint32_t;
using BYTE = uint8_t;
using COLORREF = uint32_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

struct CPoint {
    int x = 0;
    int y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(int px, int py) : x(px), y(py) {}
    constexpr bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const CPoint& o) const { return !(*this == o); }
};

struct CSize {
    int cx = 0;
    int cy = 0;
    constexpr CSize() = default;
    constexpr CSize(int w, int h) : cx(w), cy(h) {}
    constexpr bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    // Widths as 64-bit: a rectangle may span the whole int range.
    constexpr int64_t Width() const { return int64_t{right} - left; }
    constexpr int64_t Height() const { return int64_t{bottom} - top; }
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr BOOL PtInRect(CPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr CPoint TopLeft() const { return {left, top}; }
    // Sets this to the overlap of a and b; an empty overlap leaves an empty rectangle.
    BOOL IntersectRect(const CRect& a, const CRect& b);
    // Sets this to the smallest rectangle holding a and b; an empty one adds nothing.
    BOOL UnionRect(const CRect& a, const CRect& b);
    // Whether this holds all of inner; an empty inner is held by any rectangle.
    constexpr bool Covers(const CRect& inner) const {
        return inner.IsRectEmpty() || (left <= inner.left && top <= inner.top &&
                                       right >= inner.right && bottom >= inner.bottom);
    }
    constexpr bool operator==(const CRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(const CRect& o) const { return !(*this == o); }
};

inline BOOL CRect::IntersectRect(const CRect& a, const CRect& b) {
    left = a.left > b.left ? a.left : b.left;
    top = a.top > b.top ? a.top : b.top;
    right = a.right < b.right ? a.right : b.right;
    bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    if (IsRectEmpty()) *this = CRect();
    return !IsRectEmpty();
}

inline BOOL CRect::UnionRect(const CRect& a, const CRect& b) {
    if (a.IsRectEmpty() || b.IsRectEmpty()) {
        *this = a.IsRectEmpty() ? (b.IsRectEmpty() ? CRect() : b) : a;
        return !IsRectEmpty();
    }
    *this = CRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                  a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
    return TRUE;
}

// 8-bit text in the system's code page; taken and passed by value like the framework's string.
class CString {
public:
    CString() = default;
    CString(const char* s) : m_str(s ? s : "") {}           // NOLINT: implicit, as the framework's
    CString(std::string s) : m_str(std::move(s)) {}         // NOLINT
    operator const char*() const { return m_str.c_str(); }  // NOLINT
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    const std::string& str() const { return m_str; }
    bool operator==(const CString& o) const { return m_str == o.m_str; }

private:
    std::string m_str;
};
