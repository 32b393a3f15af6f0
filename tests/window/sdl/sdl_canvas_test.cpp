// The canvas that Wayland windows are drawn with, on SDL's off-screen driver: what it hands
// the renderer is read back from a render target of the window's size. Inside the shape the
// core's pixels, opaque, each an S x S block; outside, transparent black; a present of part of
// the window keeps the rest.
#include "platform/window/sdl/sdl_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 6, kHeight = 4;

class SdlCanvasTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL's own renderer on a plain framebuffer: no OpenGL, and pixels read back exactly.
        // The canvas asks SDL for no renderer in particular.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no off-screen SDL video: " << SDL_GetError();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(Pixel(x, y));
    }
    void TearDown() override {
        Free();
        SDL_Quit();
    }

    static uint32_t Pixel(int x, int y) {
        return 0x00100000u * (x + 1) + 0x00000100u * (y + 1) + 7;
    }

    // A canvas at `scale`, drawing into an ARGB target that the test reads back.
    void Make(int scale) {
        Free();
        window = SDL_CreateWindow("", 0, 0, kWidth * scale, kHeight * scale, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        std::string error;
        canvas = SdlCanvas::Create(window, kWidth, kHeight, scale, &error);
        ASSERT_NE(canvas, nullptr) << error;
        SDL_Renderer* renderer = SDL_GetRenderer(window);
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   kWidth * scale, kHeight * scale);
        ASSERT_NE(target, nullptr) << SDL_GetError();
        SDL_SetRenderTarget(renderer, target);
        m_scale = scale;
    }

    void Free() {
        if (target) SDL_DestroyTexture(target);
        canvas.reset();
        if (window) SDL_DestroyWindow(window);
        target = nullptr;
        window = nullptr;
    }

    native::Image Surface() const { return {pixels.data(), kWidth, kHeight, kWidth}; }

    // What was drawn, one ARGB word per pixel of the window.
    std::vector<uint32_t> Drawn() const {
        std::vector<uint32_t> argb(static_cast<size_t>(kWidth * m_scale) * kHeight * m_scale);
        SDL_RenderReadPixels(SDL_GetRenderer(window), nullptr, SDL_PIXELFORMAT_ARGB8888,
                             argb.data(), kWidth * m_scale * 4);
        return argb;
    }

    uint32_t Core(int x, int y) const { return pixels[static_cast<size_t>(y) * kWidth + x]; }

    std::vector<uint32_t> pixels;
    SDL_Window* window = nullptr;
    SDL_Texture* target = nullptr;
    std::unique_ptr<SdlCanvas> canvas;
    int m_scale = 1;
};

const native::Rect kShape[] = {{1, 0, 4, 2}, {0, 2, 6, 3}};
bool InShape(int x, int y) {
    return (x >= 1 && x < 4 && y < 2) || y == 2;
}

TEST_F(SdlCanvasTest, ShowsTheCorePixelsOpaqueInsideTheShapeAndNothingOutside) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        Make(scale);
        if (HasFatalFailure()) return;
        canvas->SetShape(kShape, std::size(kShape), Surface());
        const std::vector<uint32_t> drawn = Drawn();
        for (int y = 0; y < kHeight * scale; ++y)
            for (int x = 0; x < kWidth * scale; ++x) {
                const int cx = x / scale, cy = y / scale;
                const uint32_t want = InShape(cx, cy) ? 0xFF000000u | Core(cx, cy) : 0u;
                ASSERT_EQ(drawn[static_cast<size_t>(y) * kWidth * scale + x], want)
                    << "at " << x << "," << y;
            }
    }
}

TEST_F(SdlCanvasTest, APresentOfPartKeepsTheRestAndAnEmptyShapeHidesEverything) {
    Make(1);
    if (HasFatalFailure()) return;
    canvas->SetShape(nullptr, 0, Surface());
    // New pixels in a rectangle that reaches outside the image: only the window's part shows.
    for (uint32_t& p : pixels)
        p = 0x00ABCDEF;
    canvas->Present(Surface(), {4, 1, 9, 3});
    std::vector<uint32_t> drawn = Drawn();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool changed = x >= 4 && y >= 1 && y < 3;
            const uint32_t want = 0xFF000000u | (changed ? 0x00ABCDEFu : Pixel(x, y));
            ASSERT_EQ(drawn[static_cast<size_t>(y) * kWidth + x], want) << "at " << x << "," << y;
        }
    // An empty shape, before the core has pixels: what was shown goes at once.
    canvas->SetShape(kShape, 0, {});
    drawn = Drawn();
    for (uint32_t p : drawn)
        ASSERT_EQ(p, 0u);
}

}  // namespace
