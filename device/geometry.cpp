// The device's geometry: the hit map and the window's two shapes.
#include "device/device_dlg.h"
#include "platform/gdi/le.h"
#include "platform/res/resources.h"
#include "platform/window/diagnostics.h"

namespace {

struct HitArea {
    int code;
    CRect rect;  // window coordinates, right column and bottom row outside
};

// Tested in this order; the first that holds the point names it. They do not overlap.
constexpr HitArea kHitAreas[] = {
    {HIT_SCREEN, {51, 78, 157, 146}},     {HIT_LEFT, {65, 188, 91, 204}},
    {HIT_RIGHT, {115, 184, 141, 206}},    {HIT_UP, {89, 162, 111, 182}},
    {HIT_DOWN, {89, 206, 117, 226}},      {HIT_SIDE_LOWER, {187, 136, 197, 148}},
    {HIT_SIDE_UPPER, {191, 76, 197, 92}},
};

constexpr int kRegionHeaderSize = 32;
constexpr int kRegionRectSize = 16;

}  // namespace

int CDeviceDlg::HitTestDevice(CPoint point) {
    if (m_bZoomed) return HIT_ZOOMED;
    CRect window;
    GetWindowRect(&window);
    // 64-bit: a screen point and a window far apart must not wrap into a hit.
    int64_t x = int64_t{point.x} - window.left, y = int64_t{point.y} - window.top;
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return HIT_NONE;
    CPoint local(static_cast<int>(x), static_cast<int>(y));
    for (const HitArea& area : kHitAreas)
        if (area.rect.PtInRect(local)) return area.code;
    return HIT_NONE;
}

BOOL CDeviceDlg::SetSkinRegion() {
    HRSRC found = FindResource(nullptr, "BACKGROUND", "RGN");
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return TRUE;
    size_t size = SizeofResource(nullptr, found);
    // The size given to the region builder is what the header's count announces, checked
    // against what the resource holds, so a count past its end cannot be read.
    int64_t count = size >= 12 ? ReadLE32(static_cast<const uint8_t*>(bytes) + 8) : 0;
    int64_t announced = kRegionHeaderSize + kRegionRectSize * count;
    int given = announced <= static_cast<int64_t>(size) ? static_cast<int>(announced) : 0;
    XFORM identity{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    CRgn outline;
    BOOL built = outline.CreateFromData(&identity, given, bytes);
    ASSERT(built);
    SetWindowRgn(built ? &outline : nullptr, TRUE);
    FreeResource(loaded);
    return TRUE;
}

BOOL CDeviceDlg::SetZoomRegion() {
    CRgn rect;
    rect.CreateRectRgn(DEVICE_ZOOM_RECT.left, DEVICE_ZOOM_RECT.top, DEVICE_ZOOM_RECT.right,
                       DEVICE_ZOOM_RECT.bottom);
    SetWindowRgn(&rect, TRUE);
    return TRUE;
}
