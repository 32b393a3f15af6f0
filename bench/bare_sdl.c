/* The bare SDL2 program: the same window the simulator opens (borderless, software
 * framebuffer, shaped through XShape), one frame drawn right after showing it, and on every
 * press the whole frame again with the LCD's place toggled. Ends on a close or a signal.
 *
 *   bare_sdl REGION_FILE */
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/extensions/shape.h>

#include "bench/bare_shape.h"

static void Frame(SDL_Window* window, int pressed) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s) return;
    /* Filled as the simulator fills it: whole 32-bit pixels in the surface's own format. */
    SDL_LockSurface(s);
    uint32_t lcd =
        SDL_MapRGB(s->format, pressed ? 0 : 0x9C, pressed ? 0 : 0xCF, pressed ? 0 : 0x63);
    uint32_t frame = SDL_MapRGB(s->format, 0x9C, 0xCF, 0x63);
    for (int y = 0; y < kBareHeight; ++y) {
        uint32_t* row = (uint32_t*)((uint8_t*)s->pixels + (size_t)y * s->pitch);
        for (int x = 0; x < kBareWidth; ++x) {
            int inLcd = x >= kLcdLeft && x < kLcdLeft + kLcdWidth && y >= kLcdTop &&
                        y < kLcdTop + kLcdHeight;
            row[x] = inLcd ? lcd : frame;
        }
    }
    SDL_UnlockSurface(s);
    SDL_UpdateWindowSurface(window);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: bare_sdl REGION_FILE\n");
        return 2;
    }
    int nRects = 0;
    XRectangle* rects = BareLoadShape(argv[1], &nRects);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kBareWidth,
                         kBareHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (!window || !SDL_GetWindowSurface(window)) {
        fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        Display* d = info.info.x11.display;
        Window w = info.info.x11.window;
        XShapeCombineRectangles(d, w, ShapeBounding, 0, 0, rects, nRects, ShapeSet, YXBanded);
        XShapeCombineRectangles(d, w, ShapeInput, 0, 0, rects, nRects, ShapeSet, YXBanded);
    }
    SDL_ShowWindow(window);
    int pressed = 0;
    Frame(window, pressed);
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            pressed = !pressed;
            Frame(window, pressed);
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            Frame(window, pressed);
        }
    }
    SDL_Quit();
    return 0;
}
