/* The bare Xlib program: maps the device-shaped borderless window, puts one frame, and on
 * every press toggles the LCD's place and puts just those pixels: the least a program can do
 * to answer a press. With TICK_MS it does the same every TICK_MS milliseconds, waiting in the
 * connection in between: the least a ticking program can do. Ends on a signal.
 *
 *   bare_xlib REGION_FILE [TICK_MS] */
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <poll.h>

#include "bench/bare_shape.h"

/* Fills the frame, the LCD's place in `lcd`, the rest in the frame colour. */
static void Fill(uint32_t* pixels, int pitchPixels, uint32_t lcd) {
    for (int y = 0; y < kBareHeight; ++y)
        for (int x = 0; x < kBareWidth; ++x) {
            int inLcd = x >= kLcdLeft && x < kLcdLeft + kLcdWidth && y >= kLcdTop &&
                        y < kLcdTop + kLcdHeight;
            pixels[(size_t)y * pitchPixels + x] = inLcd ? lcd : kBareFrame;
        }
}

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        fprintf(stderr, "usage: bare_xlib REGION_FILE [TICK_MS]\n");
        return 2;
    }
    const int tickMs = argc == 3 ? atoi(argv[2]) : -1;
    int nRects = 0;
    XRectangle* rects = BareLoadShape(argv[1], &nRects);
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "bare_xlib: cannot open the display\n");
        return 1;
    }
    int screen = DefaultScreen(d);
    XSetWindowAttributes a = {0};
    a.event_mask = ExposureMask | ButtonPressMask | StructureNotifyMask;
    Window w = XCreateWindow(d, RootWindow(d, screen), (DisplayWidth(d, screen) - kBareWidth) / 2,
                             (DisplayHeight(d, screen) - kBareHeight) / 2, kBareWidth, kBareHeight,
                             0, CopyFromParent, InputOutput, CopyFromParent, CWEventMask, &a);
    /* Borderless the way SDL asks for it: Motif hints with no decorations. */
    long hints[5] = {2, 0, 0, 0, 0};
    Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XChangeProperty(d, w, motif, motif, 32, PropModeReplace, (unsigned char*)hints, 5);
    XShapeCombineRectangles(d, w, ShapeBounding, 0, 0, rects, nRects, ShapeSet, YXBanded);
    XShapeCombineRectangles(d, w, ShapeInput, 0, 0, rects, nRects, ShapeSet, YXBanded);
    XMapWindow(d, w);

    uint32_t* pixels = malloc((size_t)kBareWidth * kBareHeight * 4);
    XImage* image = XCreateImage(d, DefaultVisual(d, screen), DefaultDepth(d, screen), ZPixmap, 0,
                                 (char*)pixels, kBareWidth, kBareHeight, 32, 0);
    GC gc = XCreateGC(d, w, 0, NULL);
    int pressed = 0;
    Fill(pixels, kBareWidth, kBareFrame);
    for (;;) {
        XEvent e;
        if (tickMs > 0 && !XPending(d)) {
            struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
            if (poll(&p, 1, tickMs) == 0)
                e.type = ButtonPress; /* a tick: as a press */
            else
                XNextEvent(d, &e);
        } else {
            XNextEvent(d, &e);
        }
        if (e.type == ButtonPress) {
            pressed = !pressed;
            Fill(pixels, kBareWidth, pressed ? kBarePressed : kBareFrame);
            XPutImage(d, w, gc, image, kLcdLeft, kLcdTop, kLcdLeft, kLcdTop, kLcdWidth, kLcdHeight);
            XFlush(d);
        } else if (e.type == Expose && e.xexpose.count == 0) {
            XPutImage(d, w, gc, image, 0, 0, 0, 0, kBareWidth, kBareHeight);
            XFlush(d);
        }
    }
}
