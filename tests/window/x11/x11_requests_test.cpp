// What the X11 back end asks of a window manager, as one sees it: the test's own connection
// names itself the window manager (a check window, _NET_SUPPORTED) on a bare server and reads
// the requests sent to the root. The activation at the map carries a server time, never 0;
// the move is asked at the caption press itself, from the press's point, before any motion,
// and called off when the release reaches the window (no one took the pointer).
#include <gtest/gtest.h>

#include <chrono>

#include "platform/window/x11/x11_backend.h"
#include "tests/window/x11/x11_host.h"

// After the tests' headers: the X headers define None, Bool and Status.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace x11test {
namespace {

constexpr uint32_t kGrey = 0x808080;
constexpr long kMove = 8, kCancel = 11;

struct Request {
    long data[5];
};

class Requests : public OwnConnectionX11Test {
protected:
    void Prepare() override {
        const Window root = DefaultRootWindow(m_display);
        m_check = XCreateSimpleWindow(m_display, root, 0, 0, 1, 1, 0, 0, 0);
        const Atom check = Intern("_NET_SUPPORTING_WM_CHECK");
        for (const Window w : {root, m_check})
            XChangeProperty(m_display, w, check, XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&m_check), 1);
        const long supported[] = {static_cast<long>(Intern("_NET_WM_MOVERESIZE")),
                                  static_cast<long>(Intern("_NET_ACTIVE_WINDOW"))};
        XChangeProperty(m_display, root, Intern("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(supported), 2);
        // Requests to the window manager go to the root for either mask: this one, and no
        // redirection, so that windows map without a window manager's help.
        XSelectInput(m_display, root, SubstructureNotifyMask);
        XSync(m_display, False);
    }
    void Release() override {
        const Window root = DefaultRootWindow(m_display);
        XDeleteProperty(m_display, root, Intern("_NET_SUPPORTING_WM_CHECK"));
        XDeleteProperty(m_display, root, Intern("_NET_SUPPORTED"));
    }
    Atom Intern(const char* name) { return XInternAtom(m_display, name, False); }
    // The next request of this type about the window, waited for; false when none comes.
    bool Next(const char* type, unsigned long window, Request* out) {
        const Atom wanted = Intern(type);
        return xdesk::WaitUntil([&] {
            XEvent e;
            while (XCheckTypedEvent(m_display, ClientMessage, &e))
                if (e.xclient.message_type == wanted && e.xclient.window == window) {
                    for (int i = 0; i < 5; ++i)
                        out->data[i] = e.xclient.data.l[i];
                    return true;
                }
            return false;
        });
    }

    Window m_check = 0;
};

TEST_F(Requests, ActivationHasATimeAndTheMoveGoesAtThePressFromItsPoint) {
    TestHost host(300, 200, kGrey);
    auto w = Make(&host, native::Role::Dialog, {100, 100});
    Request activation{}, move{}, cancel{};
    bool activated = false, moved = false, cancelled = false;
    xdesk::Point press;
    Run(&host, [&](xdesk::Desk& d, unsigned long id) {
        activated = Next("_NET_ACTIVE_WINDOW", id, &activation);
        press = d.Origin(id) + xdesk::Point{40, 50};  // the caption: left of x 100
        d.MoveTo(press);
        d.Button(true);
        moved = Next("_NET_WM_MOVERESIZE", id, &move);
        d.Button(false);
        cancelled = Next("_NET_WM_MOVERESIZE", id, &cancel);
    });
    ASSERT_TRUE(activated) << "no activation asked for";
    EXPECT_EQ(activation.data[0], 1) << "from the application";
    EXPECT_NE(activation.data[1], 0) << "a time of 0";
    ASSERT_TRUE(moved) << "no move asked for while the button was held, with no motion";
    EXPECT_EQ(move.data[0], press.x);
    EXPECT_EQ(move.data[1], press.y);
    EXPECT_EQ(move.data[2], kMove);
    EXPECT_EQ(move.data[3], 1) << "the left button";
    ASSERT_TRUE(cancelled) << "the move not called off at the release";
    EXPECT_EQ(cancel.data[2], kCancel);
}

}  // namespace
}  // namespace x11test
