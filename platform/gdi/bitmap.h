// CBitmap: a plain 32-bit RGB pixel store of any size, standing in for a screen-compatible
// bitmap. Pixels are kept as 0x00RRGGBB words, row by row from the top; the store can be read
// and written directly by whoever holds it (tests, the window back ends). On Windows the
// store is a DIB section that the platform's GDI draws text into (pixel_store.h). A bitmap can be
// selected into one device context at a time, as on the platform; a second selection fails,
// and while it is selected it is neither deleted nor re-made (DeleteObject and the Create calls
// give FALSE), so no context is left drawing into pixels that are gone.
// The exception is the 1 x 1 stock bitmap every memory context starts with (dc.h): one for the
// whole process, selected into any number of contexts, never drawn into, and neither deleted
// nor re-made by DeleteObject or a Create call (both give FALSE).
//
// A bitmap counts the accesses that may change its pixels (the writable Row, SetPixel, the
// Create calls, Touch), so that a context drawing into it can tell whether anything was
// written behind its back since it last looked (a window's surface remembers its background
// blit, dc.cpp). Whoever writes the pixels other than through the writable Row (the
// platform's engine drawing text into the DIB section) calls Touch.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/pixel_store.h"
#include "platform/gdi/types.h"

class CDC;

class CBitmap {
public:
    CBitmap() = default;
    ~CBitmap() { DeleteObject(); }
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // A w x h store, all black. Fails (FALSE, no store) for sizes that are not positive or
    // would need more than 256 MiB.
    BOOL CreateBitmap(int width, int height);
    // A w x h bitmap over words its caller keeps (rows of w words, top first, no padding), such
    // as a window system's framebuffer, which it draws into directly: nothing is allocated,
    // cleared or freed, and the words must outlive the bitmap or its next Create call. Fails
    // (FALSE, no store) for null words and for the sizes CreateBitmap refuses.
    BOOL CreateOver(uint32_t* words, int width, int height);
    // The same pixels moved to words its caller keeps (a window system's next framebuffer,
    // holding a copy of them): what the bitmap knows of them stays true. FALSE, and nothing
    // moved, for a null bitmap or words, and while the bitmap cannot be re-made.
    BOOL MoveOver(uint32_t* words);
    // The screen's format is always 32-bit here; the reference context is not needed.
    BOOL CreateCompatibleBitmap(CDC* pDC, int width, int height);
    // A device-independent bitmap: BITMAPINFOHEADER, palette, rows (1, 4, 8, 24 or 32 bits,
    // uncompressed, bottom-up or top-down). Malformed or truncated data gives FALSE, no store.
    BOOL LoadDib(const void* data, size_t size);
    // The program's bitmap resource of this identifier, through LoadDib. Defined by the
    // resource mechanism (platform/res), which a caller links; this layer knows only bytes.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL DeleteObject();

    bool IsNull() const { return m_width == 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    CRect Bounds() const { return CRect(0, 0, m_width, m_height); }

    uint32_t* Row(int y) {
        ++m_version;
        return m_pixels.data() + static_cast<size_t>(y) * m_width;
    }
    const uint32_t* Row(int y) const { return m_pixels.data() + static_cast<size_t>(y) * m_width; }
    // The platform's bitmap over the pixels (Windows: the DIB section), or nullptr.
    void* NativeHandle() const { return m_pixels.NativeHandle(); }
    // Out-of-range reads give CLR_INVALID; out-of-range writes do nothing.
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF c);
    // The pixels were changed by a writer the bitmap does not see.
    void Touch() { ++m_version; }

    static constexpr uint32_t ToPixel(COLORREF c) {
        return (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    static constexpr COLORREF ToColor(uint32_t p) {
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

private:
    friend class CDC;
    // The largest blit onto this bitmap, as a window's surface, that is still known to be
    // there (dc.cpp): within `covered` the pixels are the source's (that store at that
    // version) `offset` away, but for those in `drawnOver`, written since.
    struct Blit {
        uint64_t sourceStore = 0;  // 0: none known
        uint64_t sourceVersion = 0;
        CPoint offset;  // source minus destination
        CRect covered, drawnOver;
        uint64_t version = 0;  // this bitmap's, when the record was last brought up to date
    };

    bool Changeable() const { return !m_stock && !m_selectedInto; }
    // A new store: nothing is known of its pixels.
    void Renew();

    bool m_stock = false;
    uint64_t m_store = 0;  // unique to each store the bitmap has had
    uint64_t m_version = 0;
    Blit m_blit;
    int m_width = 0;
    int m_height = 0;
    PixelStore m_pixels;
    const CDC* m_selectedInto = nullptr;
};

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
