// The X11 back end's window under a compositor: a 32-bit window whose pixels carry the shape
// in their alpha, opaque inside it and all clear outside, with the shape kept for drawing and
// input as on any server;
// read back from the window on a bare server where the test owns the compositing selection,
// as a compositing manager would.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/window/x11/x11_backend.h"
#include "tests/window/x11/x11_host.h"

// After the tests' headers: the X headers define None, Bool and Status.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace x11test {
namespace {

constexpr uint32_t kRed = 0xC80000, kOpaque = 0xFF000000;

// The test's connection as the compositing manager: the selection's owner is all that tells a
// program a compositor runs. The selection is given up before the next test's connection asks,
// not whenever the server sees this one go.
class CompositorX11Test : public OwnConnectionX11Test {
protected:
    void Prepare() override {
        m_owner = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    }
    void Release() override { Own(false); }
    void Own(bool owned) {
        XSetSelectionOwner(m_display, XInternAtom(m_display, "_NET_WM_CM_S0", False),
                           owned ? m_owner : None, CurrentTime);
        XSync(m_display, False);
    }
    int Depth(unsigned long id) {
        XWindowAttributes a{};
        return XGetWindowAttributes(m_display, id, &a) ? a.depth : 0;
    }

    Window m_owner = 0;
};

class ArgbWindow : public CompositorX11Test {
protected:
    // A compositor runs from before the back end opens.
    void Prepare() override {
        CompositorX11Test::Prepare();
        Own(true);
    }
    // The window's pixels as the compositor takes them, alpha included.
    std::vector<uint32_t> Pixels(unsigned long id, int width, int height) {
        std::vector<uint32_t> out;
        XImage* image = XGetImage(m_display, id, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image) return out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)));
        XDestroyImage(image);
        return out;
    }
};

// Opaque red inside the rectangles, clear (all zero, as premultiplied) outside.
std::vector<uint32_t> Expected(int width, int height, const std::vector<native::Rect>& shape) {
    std::vector<uint32_t> want(static_cast<size_t>(width) * height, 0);
    for (const native::Rect& r : shape)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                want[static_cast<size_t>(y) * width + x] = kOpaque | kRed;
    return want;
}

TEST_F(ArgbWindow, AlphaFollowsTheShapeAsItShrinksAndGrowsAndInputKeepsIt) {
    constexpr int kW = 120, kH = 80;
    TestHost host(kW, kH, kRed);
    auto w = Make(&host, native::Role::Dialog, {50, 40});
    const unsigned long id = X11WindowIdForTesting(w.get());
    EXPECT_EQ(Depth(id), 32);
    // Each shape in turn, the next at each key: the enlarged view's rectangle, back to an
    // outline inside it (what fell out of it goes clear at once), and the whole window.
    const std::vector<native::Rect> shapes[] = {
        {{10, 10, 60, 50}, {20, 50, 40, 70}}, {{0, 0, 100, 60}}, {{30, 20, 50, 40}}, {}};
    w->SetShape(shapes[0].data(), shapes[0].size());
    int next = 1;
    host.onKey = [&](native::Key) {
        const auto& s = shapes[next++];
        host.window->SetShape(s.empty() ? nullptr : s.data(), s.size());
        // As the core does: what the new shape covers, and nothing beyond.
        native::Rect box = s.empty() ? native::Rect{0, 0, kW, kH} : s[0];
        for (const native::Rect& r : s)
            box = {std::min(box.left, r.left), std::min(box.top, r.top),
                   std::max(box.right, r.right), std::max(box.bottom, r.bottom)};
        host.window->Present(host.Surface(), box);
    };
    std::vector<uint32_t> got[4];
    std::vector<xdesk::Rect> input[4], bounding[4];
    Run(&host, [&](xdesk::Desk& d, unsigned long) {
        for (int i = 0; i < 4; ++i) {
            if (i > 0) {
                d.SetFocus(id);
                d.Key("space");
            }
            const auto want =
                Expected(kW, kH, i < 3 ? shapes[i] : std::vector<native::Rect>{{0, 0, kW, kH}});
            xdesk::WaitUntil([&] { return (got[i] = Pixels(id, kW, kH)) == want; });
            input[i] = d.Shape(id, true);
            bounding[i] = d.Shape(id, false);
        }
    });
    EXPECT_EQ(got[0], Expected(kW, kH, shapes[0])) << "the first shape";
    EXPECT_EQ(got[1], Expected(kW, kH, shapes[1])) << "grown";
    EXPECT_EQ(got[2], Expected(kW, kH, shapes[2])) << "shrunk: what fell out is clear";
    EXPECT_EQ(got[3], Expected(kW, kH, {{0, 0, kW, kH}})) << "no shape";
    EXPECT_EQ(input[0], (std::vector<xdesk::Rect>{{10, 10, 50, 40}, {20, 50, 20, 20}}));
    EXPECT_EQ(input[2], (std::vector<xdesk::Rect>{{30, 20, 20, 20}}));
    // The bounding shape too, which window managers give their frames and shadows, and which
    // clips the window where the selection's owner composites nothing.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bounding[i], input[i]) << "shape " << i;
}

// A compositor that starts or stops while the program runs is followed (the selection's
// owner, through XFixes): the windows made from then on are of its kind, ARGB where one
// runs; those made before keep theirs, their bounding shape clipping them either way.
class FollowedCompositor : public CompositorX11Test {};

TEST_F(FollowedCompositor, WindowsMadeAfterItStartsOrStopsAreOfItsKind) {
    TestHost host(60, 40, kRed), other(60, 40, kRed);
    auto w = Make(&host, native::Role::Dialog, {50, 40});
    const unsigned long first = X11WindowIdForTesting(w.get());
    std::vector<std::unique_ptr<native::Window>> later;
    std::vector<unsigned long> made;
    std::atomic<size_t> count{0};
    host.onKey = [&](native::Key) {
        later.push_back(Make(&other, native::Role::Dialog, {200, 40}));
        made.push_back(X11WindowIdForTesting(later.back().get()));
        ++count;
    };
    Run(&host, [&](xdesk::Desk& d, unsigned long) {
        // The owner is followed once the first frame is out.
        ASSERT_TRUE(xdesk::WaitUntil([&] { return host.Paints() > 0; }));
        for (const bool owned : {true, false}) {
            Own(owned);
            const size_t before = count;
            d.SetFocus(first);
            d.Key("space");
            ASSERT_TRUE(xdesk::WaitUntil([&] { return count > before; }));
        }
    });
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(Depth(first), 24) << "made before any compositor";
    EXPECT_EQ(Depth(made[0]), 32) << "made once a compositor ran";
    EXPECT_EQ(Depth(made[1]), 24) << "made once it had gone";
}

}  // namespace
}  // namespace x11test
