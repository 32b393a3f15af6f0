#include "platform/window/sdl/sdl_canvas.h"

#include <algorithm>

#include "platform/window/sdl/sdl_region.h"

std::unique_ptr<SdlCanvas> SdlCanvas::Create(SDL_Window* window, int width, int height, int scale,
                                             std::string* error) {
    // Shown when the compositor asks, not at the display's refresh: a press's pixels wait for
    // no vertical blank.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        if (error) *error = FailedCall("SDL_CreateRenderer", SDL_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) {
        if (error) *error = FailedCall("SDL_CreateTexture", SDL_GetError());
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    // Copied as they are, alpha included: no blending with what was cleared, no filtering
    // between the blocks of a scaled pixel.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return std::unique_ptr<SdlCanvas>(new SdlCanvas(renderer, texture, width, height, scale));
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, int scale)
    : m_renderer(renderer),
      m_texture(texture),
      m_width(width),
      m_height(height),
      m_scale(scale),
      m_inside(InsideMask(width, height, nullptr, 0)),
      m_argb(static_cast<size_t>(width) * height, 0u) {}

SdlCanvas::~SdlCanvas() {
    SDL_DestroyTexture(m_texture);
    SDL_DestroyRenderer(m_renderer);
}

void SdlCanvas::SetShape(const native::Rect* rects, size_t count, const native::Image& surface) {
    m_inside = InsideMask(m_width, m_height, rects, count);
    // Pixels that were outside and are now inside come from the core's surface; until it has
    // some, everything is outside what was shown, and stays transparent.
    if (surface.pixels) {
        Present(surface, {0, 0, m_width, m_height});
    } else {
        std::fill(m_argb.begin(), m_argb.end(), 0u);
        SDL_UpdateTexture(m_texture, nullptr, m_argb.data(), m_width * 4);
        Show();
    }
}

void SdlCanvas::Present(const native::Image& image, native::Rect r) {
    if (!image.pixels) return;
    const int left = std::max(r.left, 0), top = std::max(r.top, 0);
    const int right = std::min({r.right, image.width, m_width});
    const int bottom = std::min({r.bottom, image.height, m_height});
    if (left >= right || top >= bottom) return;
    for (int y = top; y < bottom; ++y) {
        const size_t at = static_cast<size_t>(y) * m_width + left;
        MaskRow(image.pixels + static_cast<size_t>(y) * image.stride + left, m_inside.data() + at,
                right - left, m_argb.data() + at);
    }
    const SDL_Rect changed{left, top, right - left, bottom - top};
    SDL_UpdateTexture(m_texture, &changed,
                      m_argb.data() + static_cast<size_t>(top) * m_width + left, m_width * 4);
    Show();
}

void SdlCanvas::Show() {
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    const SDL_Rect all{0, 0, m_width * m_scale, m_height * m_scale};
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &all);
    // A hidden window's renderer shows nothing (SDL skips it), which keeps a buffer off a
    // surface the compositor has not configured yet.
    SDL_RenderPresent(m_renderer);
}
