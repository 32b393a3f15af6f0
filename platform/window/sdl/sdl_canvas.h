// A window's pixels where SDL's video driver has no software framebuffer (Wayland): an ARGB
// texture drawn through SDL's renderer onto a window cleared to transparent, alpha 255 inside
// the window's shape and 0 outside it, so that the compositor shows only the shape. Each pixel
// of the core is an S x S block, nearest-neighbour and unblended, so that what shows inside
// the shape is the core's pixels exactly. Every present draws the whole window again: after a
// swap the renderer's back buffer holds nothing to build on. Not for use outside the back end.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/native.h"

class SdlCanvas {
public:
    // For a window made with SDL_WINDOW_OPENGL and an alpha channel, width x height of the
    // core's pixels at `scale`; nullptr with the one-line reason when SDL cannot draw it.
    static std::unique_ptr<SdlCanvas> Create(SDL_Window* window, int width, int height, int scale,
                                             std::string* error);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // The shape, as native::Window::SetShape takes it; what is shown is masked anew from
    // `surface`, the core's pixels, and shown; with none yet, nothing shows.
    void SetShape(const native::Rect* rects, size_t count, const native::Image& surface);
    // The rectangle r of the image has new pixels: they are masked and the window shown.
    void Present(const native::Image& image, native::Rect r);

private:
    SdlCanvas(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, int scale);
    void Show();

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture;
    int m_width, m_height, m_scale;
    std::vector<uint8_t> m_inside;  // InsideMask of the shape
    std::vector<uint32_t> m_argb;   // what the texture holds, width x height
};
