// Built against the drawing layer alone, and run: the layer links and draws without the
// resource mechanism or any program's resources. Each of its parts is used once, so that a
// reference from any of them to something above would fail this program's link.
#include <cstdio>

#include "platform/gdi/dc.h"
#include "platform/gdi/rgn.h"

int main() {
    const unsigned char dib[] = {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1,   0, 32,
                                 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0, 0,
                                 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0};
    CBitmap picture, canvas;
    CRgn rgn;
    if (!picture.LoadDib(dib, sizeof dib) || !canvas.CreateBitmap(40, 20) ||
        !rgn.CreateRectRgn(0, 0, 4, 4)) {
        std::fprintf(stderr, "gdi_alone: could not make the objects\n");
        return 1;
    }
    CBitmapDC dc(&canvas), from(&picture);
    CBrush white(RGB(255, 255, 255));
    CRect all = canvas.Bounds();
    dc.FillRect(&all, &white);
    dc.MoveTo(0, 19);
    dc.LineTo(40, 19);
    CRect text(0, 0, 40, 19);
    dc.DrawText("Hi", -1, &text, DT_LEFT);
    dc.BitBlt(39, 0, 1, 1, &from, 0, 0, SRCCOPY);
    bool ok = canvas.GetPixel(5, 19) == RGB(0, 0, 0) && canvas.GetPixel(39, 0) == RGB(255, 0, 0) &&
              rgn.Area() == 16;
    if (!ok) std::fprintf(stderr, "gdi_alone: the drawing is not what was asked for\n");
    return ok ? 0 : 1;
}
