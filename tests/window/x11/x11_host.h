// The X11 back end under test on its own: a host of the test's (what the window layer's core
// is to a back end) that paints a plain surface and records every call, on private X servers
// (one bare, one with openbox) that the test program starts itself.
//
// The back end's loop runs on the test's thread; the user, on another, plays the mouse and
// keyboard through the desk and reads back what the server shows. Only the loop's thread
// touches the window while the loop runs (see TestHost::onKey). The host ends its loop on
// a close request, which is how the user ends every run.
//
// The hit rule: HTCAPTION left of x 100 in window coordinates, else HTCLIENT.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/window/native.h"
#include "tests/support/desk.h"

struct _XDisplay;

namespace x11test {

constexpr int kCaptionBelowX = 100;

class TestHost : public native::Host {
public:
    TestHost(int width, int height, uint32_t fill);

    int PointerMoved(native::Point screen, bool leftHeld) override;
    int LeftPressed(native::Point screen, uint32_t time) override;
    int HitTest(native::Point screen) override { return Hit(screen); }
    void CursorRequest() override {}
    void ClientPress(native::Point, bool) override { Record("client press"); }
    void KeyPressed(native::Key key, unsigned modifiers) override;
    void CloseRequested() override;
    void Exposed(native::Rect r) override;
    bool PaintIfInvalid() override;
    void TimerFired(unsigned id) override { Record("timer " + std::to_string(id)); }
    void Destroyed() override {
        Record("destroyed");
        ended = true;
    }
    bool Enabled() const override { return enabled; }
    bool Ended() const override { return ended; }
    native::Image Surface() const override;

    std::vector<std::string> Log() const;
    std::vector<uint32_t> PressTimes() const;
    // Waits until the log has this entry; false when it never comes.
    bool WaitForEntry(const std::string& entry) const;
    int Paints() const { return paints; }
    int Exposes() const { return exposes; }
    // Paints from now on into the window's own pixels (native::Window::LendSurface) as the
    // core does where it can, the whole window invalid as after a show; false where the
    // back end lends none. With paintsAllowed false a paint is taken but draws nothing.
    bool Lend();
    std::atomic<bool> paintsAllowed{true};

    native::Window* window = nullptr;
    // Runs on the loop's thread after a key is recorded: how a test changes the window while
    // its loop runs.
    std::function<void(native::Key)> onKey;
    std::atomic<bool> enabled{true};
    std::atomic<bool> ended{false};
    bool logMoves = false;
    int width, height;
    std::vector<uint32_t> pixels;

private:
    int Hit(native::Point screen) const;
    native::Point InWindow(native::Point screen) const;
    void Record(const std::string& entry);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_log;
    std::vector<uint32_t> m_times;
    native::Rect m_invalid;
    std::atomic<int> paints{0};
    std::atomic<int> exposes{0};
    uint32_t* m_lent = nullptr;
};

// What a desk's own connection reads of a window's properties.
std::vector<unsigned long> Cardinals(xdesk::Desk& desk, unsigned long window, const char* property);
std::string Text(xdesk::Desk& desk, unsigned long window, const char* property);
// WM_CLASS's two strings, instance then class.
std::vector<std::string> WmClass(xdesk::Desk& desk, unsigned long window);
unsigned long TransientFor(xdesk::Desk& desk, unsigned long window);
// Another client's window over this part of the screen, mapped until the server has drawn
// it, then gone.
void Cover(xdesk::Desk& desk, const xdesk::Rect& r);

class X11Test : public testing::Test {
protected:
    // A bare server, or one with a window manager.
    explicit X11Test(bool windowManager) : m_windowManager(windowManager) {}
    void SetUp() override;
    void TearDown() override;

    // A window of this role and size for the host, at topLeft.
    std::unique_ptr<native::Window> Make(TestHost* host, native::Role role, native::Point topLeft,
                                         const char* title = "", native::Window* owner = nullptr);
    // Shows the window and runs its loop on this thread while `user` acts on another with the
    // desk; the user's run ends with a close request (the host enabled first).
    void Run(TestHost* host, const std::function<void(xdesk::Desk&, unsigned long)>& user);

    native::Backend* backend = nullptr;
    xdesk::Desk* desk = nullptr;

private:
    bool m_windowManager;
};

class BareX11Test : public X11Test {
protected:
    BareX11Test() : X11Test(false) {}
};
class ManagedX11Test : public X11Test {
protected:
    ManagedX11Test() : X11Test(true) {}
};

// A bare server with a connection of the test's own beside the back end's, through which the
// test plays a client the back end meets there (a window manager, a compositing manager).
// Prepare sets the part up before the back end opens; Release undoes it after the back end has
// closed, before the connection goes, so that the next test's back end finds the server bare.
class OwnConnectionX11Test : public BareX11Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual void Prepare() {}
    virtual void Release() {}

    _XDisplay* m_display = nullptr;  // Xlib's Display
};

}  // namespace x11test
