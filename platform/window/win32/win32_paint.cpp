// The Win32 back end's pictures: the invalidate-and-paint cycle, the window's shape and its
// icons.
//
// The core paints its surface when the queue is empty; Present then marks what it painted
// "fresh" and invalidates it, and the WM_PAINT that follows copies the surface onto the window
// with the paint DC. A WM_PAINT for anything else (the window uncovered, reshaped, shown) is
// an exposure: the core is told and paints it first, into the paint DC itself.
//
// At a scale S above 1 the update region, the fresh area and the region are the window's
// pixels, S for each of the core's; the core hears of the core's pixels that an exposure
// touches, and each of its pixels is put on the screen as an S x S block.
#include <algorithm>

#include "platform/window/win32/win32_internal.h"

namespace win32 {
namespace {

bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

RECT ToRect(native::Rect r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}

// The core's pixels as the window's.
RECT Times(const RECT& r, int scale) {
    return RECT{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
}

// The core's pixels that the window's rectangle touches (its coordinates are not negative).
RECT Touched(const RECT& r, int scale) {
    return RECT{r.left / scale, r.top / scale, (r.right + scale - 1) / scale,
                (r.bottom + scale - 1) / scale};
}

}  // namespace

void Win32Window::AddFresh(const RECT& r) {
    if (IsRectEmpty(&m_fresh)) {
        m_fresh = r;
    } else {
        UnionRect(&m_fresh, &m_fresh, &r);
    }
    InvalidateRect(m_hwnd, &r, FALSE);
}

void Win32Window::Paint() {
    // The paint DC reaches the update region only, which may be less than its bounding box
    // (a window reshaped uncovers an L); asked before BeginPaint validates it.
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    m_paintAreaWhole = update && GetUpdateRgn(m_hwnd, update, FALSE) == SIMPLEREGION;
    if (update) DeleteObject(update);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    if (!dc) return;
    const RECT area = ps.rcPaint;
    const bool fresh = Contains(m_fresh, area);
    m_fresh = RECT{0, 0, 0, 0};
    m_paintDc = dc;
    m_paintArea = area;
    bool painted = false;
    const RECT core = Touched(area, m_scale);
    if (!fresh && !IsRectEmpty(&area)) {
        m_host->Exposed(native::Rect{core.left, core.top, core.right, core.bottom});
        painted = m_host->PaintIfInvalid();
    }
    if (!painted) Blit(dc, m_host->Surface(), core);
    m_paintDc = nullptr;
    EndPaint(m_hwnd, &ps);
}

void Win32Window::Present(const native::Image& surface, native::Rect r) {
    const RECT rect = ToRect(r);
    if (IsRectEmpty(&rect)) return;
    const RECT shown = Times(rect, m_scale);
    if (!m_paintDc) {
        AddFresh(shown);
        return;
    }
    Blit(m_paintDc, surface, rect);
    // What the paint DC cannot reach (outside this WM_PAINT's region) is shown by the next one.
    if (!m_paintAreaWhole || !Contains(m_paintArea, shown)) AddFresh(shown);
}

void Win32Window::Blit(HDC dc, const native::Image& surface, const RECT& r) const {
    RECT area;
    const RECT bounds = {0, 0, surface.width, surface.height};
    if (!surface.pixels || !IntersectRect(&area, &r, &bounds)) return;
    const int w = area.right - area.left, h = area.bottom - area.top;
    // The rows of the area alone, as a top-down DIB: the source's origin is then its top-left
    // corner whatever the system's reading of top-down sources.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = surface.stride;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const uint32_t* rows = surface.pixels + static_cast<size_t>(area.top) * surface.stride;
    const int s = m_scale;
    // Enlarged, each pixel is repeated, never blended with its neighbours.
    const int mode = s > 1 ? SetStretchBltMode(dc, COLORONCOLOR) : 0;
    StretchDIBits(dc, area.left * s, area.top * s, w * s, h * s, area.left, 0, w, h, rows, &info,
                  DIB_RGB_COLORS, SRCCOPY);
    if (mode) SetStretchBltMode(dc, mode);
}

void Win32Window::SetShape(const native::Rect* rects, size_t count) {
    if (!rects) {
        SetWindowRgn(m_hwnd, nullptr, TRUE);
        return;
    }
    // The rectangle list as the platform's region data, built with ExtCreateRegion.
    std::vector<unsigned char> data(sizeof(RGNDATAHEADER) + count * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = static_cast<DWORD>(count);
    header->nRgnSize = static_cast<DWORD>(count * sizeof(RECT));
    RECT bound = {0, 0, 0, 0};
    auto* list = reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER));
    for (size_t i = 0; i < count; ++i) {
        list[i] = Times(ToRect(rects[i]), m_scale);
        UnionRect(&bound, &bound, &list[i]);
    }
    header->rcBound = bound;
    HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                  reinterpret_cast<const RGNDATA*>(data.data()));
    if (!region) region = CreateRectRgn(0, 0, 0, 0);  // nothing shows rather than everything
    // The system owns the region from here on and deletes the one it replaces.
    if (region && !SetWindowRgn(m_hwnd, region, TRUE)) DeleteObject(region);
}

HICON MakeIcon(const native::Icon& icon) {
    if (!icon.argb || icon.width <= 0 || icon.height <= 0) return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = icon.width;
    info.bmiHeader.biHeight = -icon.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The AND mask: a set bit keeps the screen (transparent), rows padded to 16 bits.
    const int maskStride = (icon.width + 15) / 16 * 2;
    std::vector<unsigned char> maskBits(static_cast<size_t>(maskStride) * icon.height, 0);
    const size_t n = static_cast<size_t>(icon.width) * icon.height;
    for (size_t i = 0; bits && i < n; ++i) {
        const uint32_t p = icon.argb[i];
        const bool opaque = (p >> 24) != 0;
        // Premultiplied, as the system blends it: colour only where the icon is opaque.
        static_cast<uint32_t*>(bits)[i] = opaque ? p : 0;
        const size_t x = i % icon.width, y = i / icon.width;
        if (!opaque)
            maskBits[y * maskStride + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
    HBITMAP mask = CreateBitmap(icon.width, icon.height, 1, 1, maskBits.data());
    HICON made = nullptr;
    if (colour && mask) {
        ICONINFO ii = {};
        ii.fIcon = TRUE;
        ii.hbmMask = mask;
        ii.hbmColor = colour;
        made = CreateIconIndirect(&ii);
    }
    if (colour) DeleteObject(colour);
    if (mask) DeleteObject(mask);
    return made;
}

}  // namespace win32
