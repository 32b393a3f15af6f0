/*
 * Copies pixels row by row between a bitmap and a private copy of equal size.
 */
#include "tests/support/snapshot.h"

#include <algorithm>

namespace {

void CopyPixels(const CBitmap& from, CBitmap* to) {
    for (int y = 0; y < from.Height(); ++y)
        std::copy(from.Row(y), from.Row(y) + from.Width(), to->Row(y));
}

}  // namespace

Snapshot::Snapshot(const CBitmap& bmp) {
    // CopyPixels does not check sizes, so it runs only once the copy has its dimensions.
    if (m_copy.CreateBitmap(bmp.Width(), bmp.Height())) CopyPixels(bmp, &m_copy);
}

void Snapshot::Restore(CBitmap* bmp) const {
    if (bmp->Width() == m_copy.Width() && bmp->Height() == m_copy.Height()) CopyPixels(m_copy, bmp);
}
