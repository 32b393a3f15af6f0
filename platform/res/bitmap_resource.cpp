// CBitmap::LoadBitmap: the one member of the bitmap that needs the resource mechanism. It is
// defined here, above the drawing layer, so that platform/gdi itself knows only bytes.
#include "platform/gdi/bitmap.h"
#include "platform/res/resources.h"

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(nIDResource), RT_BITMAP);
    if (!res) return FALSE;
    return LoadDib(LockResource(LoadResource(nullptr, res)), SizeofResource(nullptr, res));
}
