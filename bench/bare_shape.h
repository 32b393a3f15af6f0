/* What the two bare programs share: the device's outline read from a region file (the
 * RGNDATA of res/background.rgn: a 32-byte header, then little-endian left, top, right,
 * bottom rectangles), the window's size and the colour of their one frame. The bare
 * programs are the floors of the simulator's start-up, memory and press figures: they map
 * the same shaped, borderless 575 x 340 window and show one frame, and nothing else. */
#ifndef BENCH_BARE_SHAPE_H
#define BENCH_BARE_SHAPE_H

#include <X11/Xlib.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

enum { kBareWidth = 575, kBareHeight = 340 };
/* The LCD's background, where window_probe looks for the first frame, and the ink a press
 * turns the LCD's place to. */
static const uint32_t kBareFrame = 0x9CCF63, kBarePressed = 0x000000;
/* The LCD's place in the window. */
enum { kLcdLeft = 54, kLcdTop = 82, kLcdWidth = 102, kLcdHeight = 64 };

static int32_t BareLe32(const unsigned char* p) {
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 |
                     (uint32_t)p[3] << 24);
}

/* The outline's rectangles, clipped to the window; exits with a message when the file is
 * not a region of rectangles. */
static XRectangle* BareLoadShape(const char* path, int* count) {
    FILE* f = fopen(path, "rb");
    unsigned char header[32], r[16];
    if (!f || fread(header, 1, 32, f) != 32 || BareLe32(header) != 32 ||
        BareLe32(header + 4) != 1) {
        fprintf(stderr, "bare: %s is not a region file\n", path);
        exit(2);
    }
    int n = BareLe32(header + 8);
    XRectangle* rects = (XRectangle*)calloc(n > 0 ? (size_t)n : 1, sizeof *rects);
    *count = 0;
    for (int i = 0; i < n && fread(r, 1, 16, f) == 16; ++i) {
        int left = BareLe32(r), top = BareLe32(r + 4), right = BareLe32(r + 8),
            bottom = BareLe32(r + 12);
        if (left < 0) left = 0;
        if (top < 0) top = 0;
        if (right > kBareWidth) right = kBareWidth;
        if (bottom > kBareHeight) bottom = kBareHeight;
        if (left >= right || top >= bottom) continue;
        rects[*count].x = (short)left;
        rects[*count].y = (short)top;
        rects[*count].width = (unsigned short)(right - left);
        rects[*count].height = (unsigned short)(bottom - top);
        ++*count;
    }
    fclose(f);
    return rects;
}

#endif
