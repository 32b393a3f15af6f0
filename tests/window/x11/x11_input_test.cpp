// The X11 back end's input: presses each at its own point and time, in order; keys as the
// layer names them, without repeats; nothing taken while the host is disabled; the window
// manager's move only while the button is held; a modal box with the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/window/x11/x11_backend.h"
#include "tests/window/x11/x11_host.h"

namespace x11test {
namespace {

constexpr uint32_t kGrey = 0x808080;
using xdesk::Point;

std::vector<std::string> Without(std::vector<std::string> log, const std::string& prefix) {
    log.erase(std::remove_if(log.begin(), log.end(),
                             [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }),
              log.end());
    return log;
}

using Input = BareX11Test;

TEST_F(Input, EveryPressReachesTheHostAtItsOwnPointInOrder) {
    TestHost host(300, 200, kGrey);
    auto w = Make(&host, native::Role::Dialog, {50, 40});
    const native::Rect shape[] = {{0, 0, 300, 150}};
    w->SetShape(shape, 1);
    Run(&host, [&](xdesk::Desk& d, unsigned long id) {
        const Point o = d.Origin(id);
        // No pause between them: the server has them all before the program takes the first.
        d.Click(o + Point{150, 30});
        d.Click(o + Point{50, 20});    // the caption, without motion: nothing moves
        d.Click(o + Point{250, 170});  // outside the shape: not the window's
        d.Click(o + Point{200, 140});
        host.WaitForEntry("press 200,140");
    });
    EXPECT_EQ(Without(host.Log(), "close"),
              (std::vector<std::string>{"press 150,30", "press 50,20", "press 200,140"}));
    const auto times = host.PressTimes();
    ASSERT_EQ(times.size(), 3u);
    EXPECT_LE(times[0], times[1]);
    EXPECT_LE(times[1], times[2]);
    EXPECT_EQ(w->Position().x, 50);
    EXPECT_EQ(w->Position().y, 40);
}

TEST_F(Input, KeysAsTheLayerNamesThemWithTheirModifiers) {
    TestHost host(200, 100, kGrey);
    auto w = Make(&host, native::Role::Dialog, {0, 0});
    struct Case {
        const char* keysym;
        std::vector<std::string> held;
        std::vector<std::string> logged;  // a modifier's own press is a key too
    };
    const Case cases[] = {
        {"Return", {}, {"key Return 0"}},
        {"KP_Enter", {}, {"key Return 0"}},
        {"Escape", {}, {"key Escape 0"}},
        {"F1", {}, {"key F1 0"}},
        {"F1", {"Shift_L"}, {"key Other 0", "key F1 1"}},
        {"F1", {"Control_L"}, {"key Other 0", "key F1 2"}},
        {"Return", {"Alt_L"}, {"key Other 0", "key Return 4"}},
        {"Tab", {}, {"key Tab 0"}},
        {"space", {}, {"key Space 0"}},
        {"Up", {}, {"key Up 0"}},
        {"a", {}, {"key Other 0"}},
        {"F2", {}, {"key Other 0"}},
    };
    std::vector<std::string> want;
    for (const Case& c : cases)
        want.insert(want.end(), c.logged.begin(), c.logged.end());
    Run(&host, [&](xdesk::Desk& d, unsigned long id) {
        d.SetFocus(id);
        for (const Case& c : cases)
            ASSERT_TRUE(d.Key(c.keysym, c.held)) << c.keysym;
        xdesk::WaitUntil([&] { return host.Log().size() >= want.size(); });
    });
    EXPECT_EQ(Without(host.Log(), "close"), want);
}

class HeldKey : public BareX11Test {
protected:
    void HoldAKey() {
        TestHost host(200, 100, kGrey);
        auto w = Make(&host, native::Role::Dialog, {0, 0});
        Run(&host, [&](xdesk::Desk& d, unsigned long id) {
            d.SetFocus(id);
            d.Hold("a", true);
            // Longer than the server's delay before it repeats a key, and several repeats more.
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
            d.Hold("a", false);
            ASSERT_TRUE(d.Key("Tab"));
            host.WaitForEntry("key Tab 0");
        });
        EXPECT_EQ(Without(host.Log(), "close"),
                  (std::vector<std::string>{"key Other 0", "key Tab 0"}));
    }
};

TEST_F(HeldKey, IsOnePress) {
    HoldAKey();
}

// How the server repeats keys is agreed per connection: a new one agrees afresh.
TEST_F(HeldKey, IsOnePressOnAConnectionOpenedAgain) {
    HoldAKey();
    backend->Close();
    std::string error;
    ASSERT_TRUE(backend->Open(&error)) << error;
    HoldAKey();
}

TEST_F(Input, ADisabledWindowDropsPressesKeysAndCloseRequests) {
    TestHost host(300, 200, kGrey);
    host.logMoves = true;
    auto w = Make(&host, native::Role::Dialog, {0, 0});
    Run(&host, [&](xdesk::Desk& d, unsigned long id) {
        d.SetFocus(id);
        host.enabled = false;
        d.Click(d.Origin(id) + Point{150, 50});
        d.Key("Return");
        d.SendDeleteWindow(id);
        // The pointer's motion still comes: once it has, the dropped input was handled.
        d.MoveTo(d.Origin(id) + Point{200, 60});
        ASSERT_TRUE(host.WaitForEntry("move 200,60"));
        host.enabled = true;
        d.Click(d.Origin(id) + Point{160, 70});
        host.WaitForEntry("press 160,70");
    });
    EXPECT_EQ(Without(host.Log(), "move"), (std::vector<std::string>{"press 160,70", "close"}));
}

// The user's F1 brings up a box over the window, modal as the layer runs it: the owner is
// disabled, the box runs a loop of its own until Return.
class BoxRun {
public:
    BoxRun(native::Backend* backend, TestHost* owner) : m_backend(backend), m_owner(owner) {}
    void operator()(native::Key key) {
        if (key != native::Key::F1) return;
        TestHost box(200, 80, 0xF0F0F0);
        box.onKey = [&](native::Key k) { box.ended = k == native::Key::Return; };
        native::WindowSpec spec;
        spec.role = native::Role::MessageBox;
        spec.width = box.width;
        spec.height = box.height;
        spec.topLeft = {400, 300};
        spec.title = "box";
        spec.owner = m_owner->window;
        std::string error;
        auto window = m_backend->CreateNativeWindow(&box, spec, &error);
        if (!window) return;
        box.window = window.get();
        boxId = X11WindowIdForTesting(window.get());
        m_owner->enabled = false;
        window->Show();
        m_backend->RunModalLoop(window.get());
        m_owner->enabled = true;
        window->Hide();
    }
    unsigned long boxId = 0;

private:
    native::Backend* m_backend;
    TestHost* m_owner;
};

TEST_F(Input, AModalBoxTakesTheKeyboardAndGivesItBack) {
    TestHost host(300, 200, kGrey);
    auto w = Make(&host, native::Role::Dialog, {0, 0});
    BoxRun box(backend, &host);
    host.onKey = [&](native::Key k) { box(k); };
    bool boxFocused = false, ownerFocusedAfter = false;
    unsigned long owner = 0, transientFor = 0;
    Run(&host, [&](xdesk::Desk& d, unsigned long id) {
        owner = id;
        d.SetFocus(id);
        d.Key("F1");
        const unsigned long b = d.WaitForClientTitled("box");
        ASSERT_NE(b, 0u);
        transientFor = TransientFor(d, b);
        boxFocused = xdesk::WaitUntil([&] { return d.HasFocus(b); });
        d.Click(d.Origin(id) + Point{150, 50});  // dropped: the owner is disabled
        d.Key("Return");
        xdesk::WaitUntil([&] { return !d.IsShown(b); });
        ownerFocusedAfter = xdesk::WaitUntil([&] { return d.HasFocus(id); });
        d.Key("Escape");
        host.WaitForEntry("key Escape 0");
    });
    EXPECT_EQ(transientFor, owner);
    EXPECT_TRUE(boxFocused) << "the box never had the keyboard";
    EXPECT_TRUE(ownerFocusedAfter) << "the keyboard did not come back to the owner";
    EXPECT_EQ(Without(host.Log(), "close"), (std::vector<std::string>{"key F1 0", "key Escape 0"}));
}

using Move = ManagedX11Test;

TEST_F(Move, ACaptionPressHeldAndMovedMovesTheWindow) {
    TestHost host(300, 200, kGrey);
    auto w = Make(&host, native::Role::Dialog, {100, 100});
    Point start, end;
    Run(&host, [&](xdesk::Desk& d, unsigned long id) {
        start = d.Origin(id);
        const Point from = start + Point{40, 50}, by{60, 35};
        d.MoveTo(from);
        d.Button(true);
        // The window manager takes the pointer once it has the request; motion before that
        // is not the move's, so the pointer goes on moving until the window follows.
        xdesk::WaitUntil([&] {
            d.MoveTo(from + by + Point{1, 1});
            d.MoveTo(from + by);
            return xdesk::WaitUntil([&] { return d.Origin(id) == start + by; },
                                    std::chrono::milliseconds(200));
        });
        d.Button(false);
        end = d.Origin(id);
    });
    EXPECT_EQ(end, (start + Point{60, 35}));
}

TEST_F(Move, AQuickClickOnTheCaptionMovesNothingAndLeavesNoMoveRunning) {
    TestHost host(300, 200, kGrey);
    auto w = Make(&host, native::Role::Dialog, {100, 100});
    Point start, after;
    Run(&host, [&](xdesk::Desk& d, unsigned long id) {
        start = d.Origin(id);
        for (int i = 0; i < 5; ++i)
            d.Click(start + Point{40, 50});
        // Were the window manager left moving, the window would follow this.
        d.MoveTo(start + Point{140, 120});
        d.MoveTo(start + Point{150, 130});
        // A press on the client part reaches the program, not a move still running.
        d.Click(start + Point{150, 130});
        EXPECT_TRUE(host.WaitForEntry("press 150,130"));
        after = d.Origin(id);
    });
    EXPECT_EQ(after, start);
}

}  // namespace
}  // namespace x11test
