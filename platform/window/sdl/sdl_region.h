// What the SDL back end works out from plain values alone, with no SDL call and no window
// system: which of SDL's video drivers draw into a software framebuffer, each pixel's alpha
// from the window's shape, the rectangles of an input region, and the reasons given when SDL
// fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/native.h"

// Whether the video driver of this name (SDL_GetCurrentVideoDriver) shows a window through a
// software framebuffer of its own. X11's does; Wayland's has none in SDL 2 (its framebuffer is
// a texture of SDL's renderer, through EGL). A null name has none.
bool HasSoftwareFramebuffer(const char* driver);

// The shape of a width x height window as one byte a pixel, rows top first: 1 inside, 0
// outside. rects == nullptr: the whole window; otherwise the union of the rectangles, each
// clipped to the window (empty and inverted ones add nothing).
std::vector<uint8_t> InsideMask(int width, int height, const native::Rect* rects, size_t count);

// One row of a presented image as the compositor takes it, premultiplied ARGB: opaque inside
// the shape, 0 (transparent black, so that nothing shows through) outside.
void MaskRow(const uint32_t* rgb, const uint8_t* inside, int count, uint32_t* argb);

// The rectangles of an input region for a width x height window at scale S, in the window
// system's pixels: the shape's rectangles clipped to the window, empty ones left out, each S
// times; rects == nullptr: the whole window.
std::vector<native::Rect> InputRegion(int width, int height, const native::Rect* rects,
                                      size_t count, int scale);

// What SDL failed at, for the one line the program prints: "<call> failed: <SDL's text>", or
// "<call> failed (SDL gave no reason)" where SDL has no text.
std::string FailedCall(const char* call, const char* sdlError);
