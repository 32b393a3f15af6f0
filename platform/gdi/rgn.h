// CRgn: a region, kept in the platform's canonical banded form: horizontal bands from top to
// bottom, each a list of disjoint, non-touching spans from left to right, no two neighbouring
// bands with the same spans. Two regions covering the same pixels therefore have equal
// rectangle lists, which is what EqualRgn compares.
//
// Region data (RGNDATA) is validated before use: header size 32, type RDH_RECTANGLES, and a
// rectangle count whose rectangles fit in the bytes given. Malformed data is rejected.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/gdi/types.h"

constexpr DWORD RDH_RECTANGLES = 1;

struct RGNDATAHEADER {
    DWORD dwSize;
    DWORD iType;
    DWORD nCount;
    DWORD nRgnSize;
    CRect rcBound;
};
static_assert(sizeof(RGNDATAHEADER) == 32, "region data header is 32 bytes");

struct XFORM {
    float eM11, eM12, eM21, eM22, eDx, eDy;
};

class CRgn {
public:
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    // Builds the region from little-endian region data of nBytes bytes. A transform may scale
    // and offset (no shear); nullptr means identity. Returns FALSE, leaving no region, for
    // malformed data.
    BOOL CreateFromData(const XFORM* xform, int nBytes, const void* data);
    BOOL CreateFromRects(const std::vector<CRect>& rects);
    BOOL DeleteObject();

    bool IsNull() const { return !m_created; }
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(CPoint p) const { return PtInRegion(p.x, p.y); }
    BOOL EqualRgn(const CRgn* other) const;
    int64_t Area() const;
    CRect GetRgnBox() const;
    // The canonical bands' rectangles, top to bottom, left to right.
    const std::vector<CRect>& Rects() const { return m_rects; }

private:
    std::vector<CRect> m_rects;
    bool m_created = false;
};
