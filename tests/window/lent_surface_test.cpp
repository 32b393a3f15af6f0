// A back end that lends the core its own pixels (native::Window::LendSurface): the core draws
// straight into them and presents them as they are, follows them when the back end remakes
// them (painting nothing anew when they moved holding the same picture), and keeps a surface
// of its own when what is lent does not fit the window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/window/native.h"
#include "tests/window/probe.h"

namespace {

constexpr uint32_t kInk = 0x00336699;  // what the probe's paints fill the window with

struct LendingWindow : native::Window {
    LendingWindow(native::Host* h, const native::WindowSpec& s) : host(h), spec(s) {
        Remake(s.width, s.height);
    }
    void ClientSize(int* w, int* h) const override {
        *w = spec.width;
        *h = spec.height;
    }
    native::Point Position() const override { return spec.topLeft; }
    void SetPosition(native::Point p) override { spec.topLeft = p; }
    void Show() override {}
    void Hide() override {}
    void SetShape(const native::Rect*, size_t) override {}
    void SetIcon(const native::Icon&, bool) override {}
    void SetCursor(native::Cursor) override {}
    bool IsIconic() const override { return false; }
    bool IsVisible() const override { return true; }
    void SetTimer(unsigned, unsigned) override {}
    void KillTimer(unsigned) override {}
    void Present(const native::Image& surface, native::Rect r) override {
        presented.push_back({surface.pixels, r});
    }
    native::Framebuffer LendSurface() override {
        return {pixels->data(), lentWidth, lentHeight, kept};
    }
    // New pixels, as a window system makes them for a new size; the old ones are freed, so
    // that a core still drawing into them shows up under the address sanitizer.
    void Remake(int width, int height) {
        lentWidth = width;
        lentHeight = height;
        pixels = std::make_unique<std::vector<uint32_t>>(width * height, 0);
    }
    // New pixels holding a copy of the old, as a back end that double-buffers lends its next
    // buffer; the old ones are freed.
    void MoveKept() {
        pixels = std::make_unique<std::vector<uint32_t>>(*pixels);
        kept = true;
    }
    uint32_t At(int x, int y) const { return (*pixels)[y * lentWidth + x]; }

    struct Presented {
        const uint32_t* pixels;
        native::Rect r;
    };
    native::Host* host;
    native::WindowSpec spec;
    std::unique_ptr<std::vector<uint32_t>> pixels;
    int lentWidth = 0, lentHeight = 0;
    bool kept = false;
    std::vector<Presented> presented;
};

class LendingBackend : public native::Backend {
public:
    bool Open(std::string*) override { return true; }
    native::Rect WorkArea() override { return {0, 0, 1024, 738}; }
    std::unique_ptr<native::Window> CreateNativeWindow(native::Host* host,
                                                       const native::WindowSpec& spec,
                                                       std::string*) override {
        auto w = std::make_unique<LendingWindow>(host, spec);
        if (lendOtherSize) w->Remake(spec.width - 1, spec.height);
        return w;
    }
    void RunModalLoop(native::Window* window) override {
        auto* w = static_cast<LendingWindow*>(window);
        w->host->PaintIfInvalid();
        if (script) script(*w);
        w->host->CloseRequested();
    }

    std::function<void(LendingWindow&)> script;
    bool lendOtherSize = false;
};

class LentSurface : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        AfxSetBackend(&lending);
        dlg.onPaint = [this](CPaintDC& dc) {
            CBrush ink(RGB(0x33, 0x66, 0x99));
            const CRect all = dc.GetClipBox();
            painted.push_back(all);
            dc.FillRect(&all, &ink);
        };
    }

    LendingBackend lending;
    std::vector<CRect> painted;  // each paint's clip box
};

TEST_F(LentSurface, IsDrawnIntoAndPresentedAsItIsThenFollowedWhenRemade) {
    uint32_t first = 0, second = 0;
    const uint32_t* lentFirst = nullptr;
    std::vector<LendingWindow::Presented> presented;
    CRect window;
    lending.script = [&](LendingWindow& w) {
        window = CRect(0, 0, w.spec.width, w.spec.height);
        lentFirst = w.pixels->data();
        first = w.At(w.spec.width - 1, w.spec.height - 1);
        // Smaller pixels in a new place: the next turn paints all of them, with nothing
        // invalidated, and never touches the old ones.
        w.Remake(w.spec.width / 2, w.spec.height / 2);
        w.spec.width /= 2;
        w.spec.height /= 2;
        w.host->PaintIfInvalid();
        second = w.At(w.spec.width - 1, w.spec.height - 1);
        presented = w.presented;
        presented.push_back({w.pixels->data(), {}});
    };
    dlg.DoModal();
    EXPECT_EQ(first, kInk);
    EXPECT_EQ(second, kInk);
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0], window);
    EXPECT_EQ(painted[1], CRect(0, 0, window.right / 2, window.bottom / 2));
    ASSERT_EQ(presented.size(), 3u);
    EXPECT_EQ(presented[0].pixels, lentFirst) << "presented as drawn, the window's own pixels";
    EXPECT_EQ(presented[1].pixels, presented[2].pixels) << "the remade pixels";
}

// Pixels that moved but hold what was drawn: nothing is painted for the move, the next paint
// draws into the new pixels only, and a blit the surface remembers is still known to be there.
TEST_F(LentSurface, MovedButKeptIsFollowedWithoutPaintingAnew) {
    SetTemplate(DialogTemplate(8, 8));  // 12 x 13 pixels
    CBitmap background;
    background.CreateBitmap(12, 13);
    background.SetPixel(3, 4, RGB(255, 255, 255));
    int paints = 0;
    dlg.onPaint = [&](CPaintDC& dc) {
        ++paints;
        CBitmapDC from(&background);
        dc.BitBlt(0, 0, 12, 13, &from, 0, 0, SRCCOPY);
    };
    int paintsForTheMove = -1;
    size_t presentsForTheMove = 0;
    native::Rect changed{};
    const uint32_t* presentedFrom = nullptr;
    uint32_t moved = 0;
    lending.script = [&](LendingWindow& w) {
        const int before = paints;
        const size_t presents = w.presented.size();
        w.MoveKept();
        w.host->PaintIfInvalid();
        paintsForTheMove = paints - before;
        presentsForTheMove = w.presented.size() - presents;
        background.SetPixel(9, 10, RGB(255, 255, 255));
        dlg.Invalidate();
        w.host->PaintIfInvalid();
        changed = w.presented.back().r;
        presentedFrom = w.presented.back().pixels;
        moved = w.At(9, 10);
        presentedFrom = presentedFrom == w.pixels->data() ? presentedFrom : nullptr;
    };
    dlg.DoModal();
    EXPECT_EQ(paintsForTheMove, 0);
    EXPECT_EQ(presentsForTheMove, 0u);
    EXPECT_NE(presentedFrom, nullptr) << "presented from the old pixels, not the moved ones";
    EXPECT_EQ(moved, 0x00ffffffu);
    EXPECT_TRUE(changed.left == 9 && changed.top == 10 && changed.right == 10 &&
                changed.bottom == 11)
        << "presented " << changed.left << "," << changed.top << " - " << changed.right << ","
        << changed.bottom << ": the blit was not remembered across the move";
}

TEST_F(LentSurface, OfAnotherSizeThanTheWindowIsLeftAloneForASurfaceOfItsOwn) {
    lending.lendOtherSize = true;
    const uint32_t* lent = nullptr;
    std::vector<LendingWindow::Presented> presented;
    uint32_t untouched = 1;
    lending.script = [&](LendingWindow& w) {
        lent = w.pixels->data();
        untouched = w.At(0, 0);
        presented = w.presented;
    };
    dlg.DoModal();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(untouched, 0u);
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_NE(presented[0].pixels, lent);
    EXPECT_NE(presented[0].pixels, nullptr);
}

// A window whose every paint blits its background whole, as the device's does: what goes to
// the screen is what a paint changed, and what the screen lost, never the rest.
TEST_F(LentSurface, PresentsWhatAPaintChangedAndWhatTheScreenLost) {
    SetTemplate(DialogTemplate(8, 8));  // 12 x 13 pixels
    CBitmap background;
    background.CreateBitmap(12, 13);
    background.SetPixel(3, 4, RGB(255, 255, 255));
    dlg.onPaint = [&](CPaintDC& dc) {
        CBitmapDC from(&background);
        dc.BitBlt(0, 0, 12, 13, &from, 0, 0, SRCCOPY);
    };
    const native::Rect none{};
    const struct {
        const char* what;
        std::function<void(LendingWindow&)> step;
        native::Rect presented;
    } steps[] = {
        {"the whole window invalidated, nothing changed", [&](LendingWindow&) { dlg.Invalidate(); },
         none},
        {"part of it exposed",
         [](LendingWindow& w) {
             w.host->Exposed({2, 1, 4, 3});
         },
         {2, 1, 4, 3}},
        {"a pixel of the background changed",
         [&](LendingWindow&) {
             background.SetPixel(9, 10, RGB(255, 255, 255));
             dlg.Invalidate();
         },
         {9, 10, 10, 11}},
    };
    std::vector<native::Rect> presented;
    native::Rect first;
    lending.script = [&](LendingWindow& w) {
        first = w.presented.at(0).r;
        for (const auto& s : steps) {
            s.step(w);
            w.host->PaintIfInvalid();
            presented.push_back(w.presented.back().r);
        }
    };
    dlg.DoModal();
    auto same = [](native::Rect a, native::Rect b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    EXPECT_TRUE(same(first, {0, 0, 12, 13})) << "new pixels all go to the screen";
    ASSERT_EQ(presented.size(), std::size(steps));
    for (size_t i = 0; i < presented.size(); ++i)
        EXPECT_TRUE(same(presented[i], steps[i].presented))
            << steps[i].what << ": " << presented[i].left << "," << presented[i].top << " - "
            << presented[i].right << "," << presented[i].bottom;
}

}  // namespace
