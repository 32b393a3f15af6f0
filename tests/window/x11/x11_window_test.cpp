// The X11 back end's windows as the window manager and the user see them: what the program's
// window says of itself, its shape, its pixels, its icons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "platform/window/x11/x11_backend.h"
#include "tests/window/x11/x11_host.h"

namespace x11test {
namespace {

constexpr uint32_t kRed = 0xC80000, kBlue = 0x0000C8;

using Window = BareX11Test;
using ManagedWindow = ManagedX11Test;

TEST_F(Window, TellsTheWindowManagerWhatItIsAndStaysHiddenUntilShown) {
    TestHost host(300, 200, kRed);
    auto w = Make(&host, native::Role::Dialog, {40, 30}, "");
    const unsigned long id = X11WindowIdForTesting(w.get());
    ASSERT_NE(id, 0u);
    EXPECT_FALSE(desk->IsShown(id));
    EXPECT_FALSE(w->IsVisible());
    // The properties are read before Run shows the window, so they have to be set at creation, in
    // time for a window manager that looks at them when the window is mapped.
    EXPECT_EQ(WmClass(*desk, id), (std::vector<std::string>{"wristsim", "wristsim"}));
    EXPECT_EQ(Cardinals(*desk, id, "_NET_WM_PID"),
              std::vector<unsigned long>{static_cast<unsigned long>(getpid())});
    // flags: decorations; decorations: none.
    const auto motif = Cardinals(*desk, id, "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3u);
    // Bit 2 of the flags says that the decorations field counts; without it the zero in motif[2]
    // would be ignored. motif[1], the functions field, is not checked.
    EXPECT_EQ(motif[0] & 2, 2u);
    EXPECT_EQ(motif[2], 0u);
    // WM_PROTOCOLS names WM_DELETE_WINDOW, which is how the window manager asks it to close.
    Run(&host, [&](xdesk::Desk& d, unsigned long) { EXPECT_TRUE(d.IsShown(id)); });
    // The user sends no input, so the only entry is the close request that ends the run. It ends
    // the loop without hiding the window, which stays visible until Hide.
    EXPECT_EQ(host.Log(), std::vector<std::string>{"close"});
    EXPECT_TRUE(w->IsVisible());
    w->Hide();
    EXPECT_FALSE(w->IsVisible());
}

TEST_F(Window, ATimerTicksWhileTheLoopWaitsForEvents) {
    TestHost host(300, 200, kRed);
    auto w = Make(&host, native::Role::Dialog, {40, 30}, "");
    w->SetTimer(7, 20);
    w->SetTimer(9, 600000);  // never due in this test
    auto ticks = [&] {
        const auto log = host.Log();
        return std::count(log.begin(), log.end(), std::string("timer 7"));
    };
    Run(&host, [&](xdesk::Desk&, unsigned long) {
        // Three ticks and not one, so that a timer which fires once and then stops fails too.
        EXPECT_TRUE(xdesk::WaitUntil([&] { return ticks() >= 3; })) << "no input came meanwhile";
    });
    const auto log = host.Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("timer 9")), 0);
    EXPECT_GE(ticks(), 3);
}

// The user types a key to have the next shape set.
void Type(xdesk::Desk& desk, unsigned long window, const char* keysym) {
    desk.SetFocus(window);
    desk.Key(keysym);
}

TEST_F(Window, ShapeForDrawingAndInputIsReplacedEachTime) {
    TestHost host(300, 200, kRed);
    auto w = Make(&host, native::Role::Dialog, {0, 0});
    const native::Rect first[] = {{10, 10, 200, 100}, {30, 100, 150, 180}};
    // Parts outside the window are cut off.
    const native::Rect second[] = {{-20, 50, 60, 260}};
    w->SetShape(first, 2);
    int next = 0;
    // Once the loop runs, only its thread may touch the window, so the later shapes are set from
    // here. The first key sets the second shape; the next passes no rectangles, which gives back
    // the whole window.
    host.onKey = [&](native::Key) {
        if (next++ == 0)
            host.window->SetShape(second, 1);
        else
            host.window->SetShape(nullptr, 0);
    };
    // The shapes above are left, top, right, bottom; these are x, y, width, height. So {30, 100,
    // 150, 180} reads back as 120 x 80, and {-20, 50, 60, 260}, cut to the 300 x 200 window, as
    // {0, 50, 60, 150}.
    const std::vector<xdesk::Rect> want[3] = {
        {{10, 10, 190, 90}, {30, 100, 120, 80}}, {{0, 50, 60, 150}}, {{0, 0, 300, 200}}};
    std::vector<xdesk::Rect> bounding[3], input[3];
    Run(&host, [&](xdesk::Desk& d, unsigned long id) {
        for (int i = 0; i < 3; ++i) {
            if (i > 0) Type(d, id, "space");
            // Each look overwrites both results, so if the wait runs out, the checks after the run
            // report the last shapes seen.
            xdesk::WaitUntil([&] {
                bounding[i] = d.Shape(id, false), input[i] = d.Shape(id, true);
                return bounding[i] == want[i] && input[i] == want[i];
            });
        }
    });
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bounding[i], want[i]) << "shape " << i;
        EXPECT_EQ(input[i], want[i]) << "input shape " << i;
    }
}

TEST_F(Window, ShowsThePresentedRectangleOnly) {
    TestHost host(120, 80, kRed);
    auto w = Make(&host, native::Role::Dialog, {100, 100});
    host.onKey = [&](native::Key) {
        // New pixels everywhere, presented in one rectangle: only that one shows them.
        std::fill(host.pixels.begin(), host.pixels.end(), kBlue);
        host.window->Present(host.Surface(), {10, 20, 50, 30});
    };
    xdesk::Image first, second;
    xdesk::Image red(120, 80), mixed(120, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            red.At(x, y) = kRed;
            // Right and bottom are excluded: 40 x 10 pixels turn blue, while column 50 and row 30
            // stay red.
            mixed.At(x, y) = (x >= 10 && x < 50 && y >= 20 && y < 30) ? kBlue : kRed;
        }
    Run(&host, [&](xdesk::Desk& d, unsigned long id) {
        // The red frame has to be on show before the key is typed: the key's handler overwrites
        // the host's pixels, and a first paint after that would send blue everywhere.
        first = xdesk::LookUntilSame([&] { return d.GrabWindow(id, {0, 0, 120, 80}); }, red);
        Type(d, id, "space");
        second = xdesk::LookUntilSame([&] { return d.GrabWindow(id, {0, 0, 120, 80}); }, mixed);
    });
    EXPECT_TRUE(xdesk::Same(first, red, "first paint"));
    EXPECT_TRUE(xdesk::Same(second, mixed, "one rectangle presented"));
    EXPECT_EQ(host.Paints(), 1) << "painted once, after the server showed the window";
}

// The core paints into the window's own pixels as soon as it is shown, while the window
// manager maps it: that frame goes to the server at the first Expose, without waiting for
// the paint the Expose asks for (which draws nothing here), and the host still hears of it.
TEST_F(ManagedWindow, AFramePaintedBeforeTheWindowShowsGoesAtTheFirstExpose) {
    TestHost host(120, 80, kRed);
    auto w = Make(&host, native::Role::Dialog, {100, 100});
    if (!host.Lend()) GTEST_SKIP() << "this server's visual takes no lent pixels";
    w->Show();
    EXPECT_TRUE(host.PaintIfInvalid());
    host.paintsAllowed = false;
    xdesk::Image red(120, 80), shown;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            red.At(x, y) = kRed;
    Run(&host, [&](xdesk::Desk& d, unsigned long id) {
        shown = xdesk::LookUntilSame([&] { return d.GrabWindow(id, {0, 0, 120, 80}); }, red);
    });
    EXPECT_TRUE(xdesk::Same(shown, red, "the frame painted ahead"));
    EXPECT_EQ(host.Paints(), 1);
    EXPECT_GE(host.Exposes(), 1);
}

// What another window covered, and what a larger shape uncovers, shows the window's pixels
// again: only changed pixels go to the server, but never fewer than the server lost.
TEST_F(Window, WhatTheServerLostShowsAgain) {
    TestHost host(200, 120, kRed);
    auto w = Make(&host, native::Role::Dialog, {300, 300});
    const native::Rect small[] = {{0, 0, 100, 60}};
    w->SetShape(small, 1);
    host.onKey = [&](native::Key) { host.window->SetShape(nullptr, 0); };
    xdesk::Image red(200, 120), smallRed(100, 60), afterCover, afterGrowth;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x)
            red.At(x, y) = kRed;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            smallRed.At(x, y) = kRed;
    Run(&host, [&](xdesk::Desk& d, unsigned long id) {
        xdesk::LookUntilSame([&] { return d.GrabWindow(id, {0, 0, 100, 60}); }, smallRed);
        const int paints = host.Paints();
        // In screen coordinates: with the window at 300,300 this hides its pixels from 20,10 up to
        // 80,40, inside the small shape. The paint count is taken beforehand, so that the wait
        // below sees the repaint this causes.
        Cover(d, {320, 310, 60, 30});
        xdesk::WaitUntil([&] { return host.Paints() > paints; });
        afterCover = xdesk::LookUntilSame([&] { return d.Grab({300, 300, 100, 60}); }, smallRed);
        Type(d, id, "space");
        // The host's pixels have not changed since the start, yet the area outside the old 100 x
        // 60 shape was never on show, so it has to be sent although nothing in it is new.
        afterGrowth = xdesk::LookUntilSame([&] { return d.Grab({300, 300, 200, 120}); }, red);
    });
    EXPECT_TRUE(xdesk::Same(afterCover, smallRed, "after another window covered it"));
    EXPECT_TRUE(xdesk::Same(afterGrowth, red, "after the shape grew"));
}

TEST_F(Window, IconsGoToTheWindowManagerInBothForms) {
    TestHost host(100, 100, kRed);
    auto w = Make(&host, native::Role::Dialog, {0, 0});
    std::vector<uint32_t> big(32 * 32, 0xFF112233), small(16 * 16, 0x00000000);
    small[0] = 0xFF445566;
    w->SetIcon({big.data(), 32, 32}, true);
    w->SetIcon({small.data(), 16, 16}, false);
    const unsigned long id = X11WindowIdForTesting(w.get());
    // _NET_WM_ICON is one run of numbers: width, height, then the ARGB pixels row by row, and the
    // next icon straight after. Here that makes 2 + 1024 + 2 + 256 = 1284 entries, the big icon
    // first.
    std::vector<unsigned long> want = {32, 32};
    want.insert(want.end(), big.begin(), big.end());
    want.push_back(16);
    want.push_back(16);
    want.insert(want.end(), small.begin(), small.end());
    std::vector<unsigned long> icons, hints;
    Run(&host, [&](xdesk::Desk& d, unsigned long) {
        // They follow the first frame.
        xdesk::WaitUntil([&] {
            icons = Cardinals(d, id, "_NET_WM_ICON");
            hints = Cardinals(d, id, "WM_HINTS");
            return !icons.empty() && hints.size() >= 8 && hints[7] != 0;
        });
    });
    EXPECT_EQ(icons, want);
    // WM_HINTS: flags, input, initial state, icon pixmap, icon window, x, y, icon mask.
    ASSERT_GE(hints.size(), 8u);
    // 4 marks the icon pixmap field as valid and 32 the mask field; without these bits a reader
    // ignores hints[3] and hints[7], whatever they hold.
    EXPECT_EQ(hints[0] & (4 | 32), 4u | 32u) << "an icon pixmap and its mask";
    EXPECT_NE(hints[3], 0u);
    EXPECT_NE(hints[7], 0u);
}

TEST_F(Window, RefusesASizeTheServerCannotHave) {
    // X sends a width as 16 bits unsigned but coordinates as 16 bits signed, so 40000 fits the
    // request while points beyond 32767 could not be addressed. The error has to name the size
    // asked for.
    TestHost host(40000, 10, kRed);
    native::WindowSpec spec;
    spec.width = host.width;
    spec.height = host.height;
    std::string error;
    EXPECT_EQ(backend->CreateNativeWindow(&host, spec, &error), nullptr);
    EXPECT_NE(error.find("40000 x 10"), std::string::npos) << error;
}

}  // namespace
}  // namespace x11test
