// The SDL back end's painting: the core's pixels into SDL's window surface, scaled where the
// display is (each pixel a block), and only the rectangle that changed shown; or, where the
// driver has no window surface, into the window's canvas (sdl_canvas.h).
#include <algorithm>
#include <vector>

#include "platform/window/sdl/sdl_canvas.h"
#include "platform/window/sdl/sdl_internal.h"

namespace {

// Each of the image's rows goes to `scale` rows of the surface, each pixel `scale` times.
void CopyScaled(SDL_Surface* surface, const uint32_t* src, int stride, int w, int h, uint8_t* dst,
                int scale) {
    std::vector<uint32_t> row(static_cast<size_t>(w) * scale);
    const bool same = surface->format->format == SDL_PIXELFORMAT_RGB888;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            std::fill_n(row.begin() + static_cast<ptrdiff_t>(x) * scale, scale, src[x]);
        for (int i = 0; i < scale; ++i, dst += surface->pitch) {
            if (same)
                std::copy(row.begin(), row.end(), reinterpret_cast<uint32_t*>(dst));
            else
                SDL_ConvertPixels(w * scale, 1, SDL_PIXELFORMAT_RGB888, row.data(), w * scale * 4,
                                  surface->format->format, dst, surface->pitch);
        }
        src += stride;
    }
}

}  // namespace

void PresentPixels(SDL_Window* window, const native::Image& image, native::Rect r, int scale) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || !image.pixels) return;
    const int left = std::max({r.left, 0}), top = std::max({r.top, 0});
    const int right = std::min({r.right, image.width, surface->w / scale});
    const int bottom = std::min({r.bottom, image.height, surface->h / scale});
    if (left >= right || top >= bottom) return;
    const int w = right - left, h = bottom - top;
    // Pixels drawn straight into the framebuffer (a lent surface) are there already.
    if (image.pixels != surface->pixels) {
        uint8_t* dst = static_cast<uint8_t*>(surface->pixels) + top * scale * surface->pitch +
                       left * scale * surface->format->BytesPerPixel;
        const uint32_t* src = image.pixels + static_cast<size_t>(top) * image.stride + left;
        const int srcPitch = image.stride * 4;
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        if (scale > 1) {
            CopyScaled(surface, src, image.stride, w, h, dst, scale);
        } else if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
            for (int y = 0; y < h; ++y)
                std::copy(src + y * image.stride, src + y * image.stride + w,
                          reinterpret_cast<uint32_t*>(dst + y * surface->pitch));
        } else {
            SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, src, srcPitch, surface->format->format,
                              dst, surface->pitch);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    const SDL_Rect rect{left * scale, top * scale, w * scale, h * scale};
    SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

void SdlWindow::Present(const native::Image& surface, native::Rect r) {
    if (m_canvas) {
        m_canvas->Present(surface, r);
        return;
    }
    // Lent pixels that SDL has remade since (a new size) are gone; the host paints the new
    // ones on its next turn.
    SDL_Surface* framebuffer = SDL_GetWindowSurface(m_window);
    if (!framebuffer || (surface.pixels == m_lent && m_lent != framebuffer->pixels)) return;
    // Only what the shape shows goes to the server: a fraction of the window for the device.
    r = {std::max(r.left, m_shown.left), std::max(r.top, m_shown.top),
         std::min(r.right, m_shown.right), std::min(r.bottom, m_shown.bottom)};
    PresentPixels(m_window, surface, r, m_scale);
}

native::Framebuffer SdlWindow::LendSurface() {
    if (m_canvas) return {};  // the canvas keeps ARGB pixels of its own
    SDL_Surface* s = SDL_GetWindowSurface(m_window);
    // Only pixels in the core's own format and layout, which it can draw into as they are.
    if (!s || m_scale != 1 || s->format->format != SDL_PIXELFORMAT_RGB888 || s->pitch != s->w * 4 ||
        SDL_MUSTLOCK(s)) {
        m_lent = nullptr;
        return {};
    }
    m_lent = static_cast<uint32_t*>(s->pixels);
    return {m_lent, s->w, s->h};
}
