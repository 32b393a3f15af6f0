#include "platform/window/icon.h"

#include <climits>
#include <map>

#include "platform/gdi/dib.h"
#include "platform/gdi/le.h"
#include "platform/res/resources.h"

namespace {

struct Entry {
    int width, height;
    uint32_t bytes, offset;
};

// Distance of an image size from the one wanted: exact first, then smaller ones from the
// largest down, then larger ones from the smallest up.
int Rank(int have, int want) {
    if (have == want) return 0;
    return have < want ? 1 + (want - have) : 10000 + (have - want);
}

constexpr int kMaxIconSide = 256;

// The colour image through the one DIB reader, then the mask that follows its rows.
bool DecodeDib(const uint8_t* p, size_t size, IconImage* out) {
    DibLayout d;
    if (!ReadDibLayout(p, size, DibKind::kIcon, &d)) return false;
    if (d.width > kMaxIconSide || d.height > kMaxIconSide) return false;
    const int w = d.width, h = d.height;
    const size_t maskStride = ((static_cast<size_t>(w) + 31) / 32) * 4;
    const size_t mask = d.pixelOffset + d.stride * h;
    if (mask + maskStride * h > size) return false;
    out->width = w;
    out->height = h;
    out->pixels.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = DibRow(p, d, y);
        const uint8_t* mrow = p + mask + maskStride * (h - 1 - y);  // bottom-up, as the colour
        for (int x = 0; x < w; ++x) {
            const bool transparent = DibBit(mrow, x);
            out->pixels[static_cast<size_t>(y) * w + x] =
                transparent ? 0 : 0xFF000000 | DibPixel(p, d, row, x);
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<IconImage> DecodeIcon(const void* data, size_t size, int wanted) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (!p || size < 6 || ReadLE16(p) != 0 || ReadLE16(p + 2) != 1) return nullptr;
    const size_t count = ReadLE16(p + 4);
    if (size < 6 + 16 * count) return nullptr;
    const Entry* best = nullptr;
    std::vector<Entry> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = p + 6 + 16 * i;
        entries.push_back(
            {e[0] ? e[0] : 256, e[1] ? e[1] : 256, ReadLE32(e + 8), ReadLE32(e + 12)});
    }
    auto image = std::make_unique<IconImage>();
    // Try the entries from the best-fitting size on; a broken one gives way to the next.
    std::multimap<int, const Entry*> order;
    for (const Entry& e : entries)
        order.emplace(Rank(e.width, wanted), &e);
    for (const auto& [rank, e] : order) {
        (void)rank;
        if (e->offset > size || e->bytes > size - e->offset) continue;
        if (e->bytes >= 8 && p[e->offset] == 0x89 && p[e->offset + 1] == 'P') continue;  // PNG
        if (DecodeDib(p + e->offset, e->bytes, image.get())) {
            best = e;
            break;
        }
    }
    return best ? std::move(image) : nullptr;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    // Shared handles, as the platform's: loaded once, never destroyed.
    static std::map<UINT, std::unique_ptr<IconImage>> loaded;
    auto it = loaded.find(nIDResource);
    if (it != loaded.end()) return it->second.get();
    HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(nIDResource), RT_GROUP_ICON);
    const void* bytes = res ? LockResource(LoadResource(nullptr, res)) : nullptr;
    if (!bytes) return nullptr;
    auto image = DecodeIcon(bytes, SizeofResource(nullptr, res), GetSystemMetrics(SM_CXICON));
    if (!image) return nullptr;
    return (loaded[nIDResource] = std::move(image)).get();
}

int GetSystemMetrics(int nIndex) {
    return nIndex == SM_CXICON || nIndex == SM_CYICON ? 32 : 0;
}

BOOL DrawIcon(CDC* pDC, int x, int y, HICON hIcon) {
    if (!pDC || !hIcon) return FALSE;
    if (x > INT_MAX - hIcon->width || y > INT_MAX - hIcon->height) return TRUE;  // all outside
    // Runs of one colour go through FillRect, so the context's clipping holds.
    for (int row = 0; row < hIcon->height; ++row) {
        for (int col = 0; col < hIcon->width;) {
            if (!hIcon->Opaque(col, row)) {
                ++col;
                continue;
            }
            const uint32_t rgb = hIcon->Rgb(col, row);
            int end = col + 1;
            while (end < hIcon->width && hIcon->Opaque(end, row) && hIcon->Rgb(end, row) == rgb)
                ++end;
            CBrush brush(CBitmap::ToColor(rgb));
            CRect r(x + col, y + row, x + end, y + row + 1);
            pDC->FillRect(&r, &brush);
            col = end;
        }
    }
    return TRUE;
}
