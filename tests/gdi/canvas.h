// The drawing layer's pixel tests draw on this.
#pragma once

#include "platform/gdi/dc.h"

// A memory context on a white bitmap of its own.
struct Canvas {
    CBitmap bmp;
    CDC dc;
    CBitmap* previous = nullptr;
    Canvas(int w, int h) {
        bmp.CreateBitmap(w, h);
        dc.CreateCompatibleDC(nullptr);
        previous = dc.SelectObject(&bmp);
        CBrush white(RGB(255, 255, 255));
        CRect all(0, 0, w, h);
        dc.FillRect(&all, &white);
    }
    void Line(int x1, int y1, int x2, int y2) {
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
    }
};
