// A private sway session for the drag under sway's Xwayland: sway on its X11 back end in an
// Xvfb of its own (bare), drawing with pixman, one 1024 x 768 output at the outer server's
// corner, no borders, Xwayland started with it.
//
// Sway's user, folders and environment are sway_user.h's, as for the compositor desk's sway;
// where that user is not the tests' own, root's clients are let onto its Xwayland
// (SI:localuser:root, asked from a child of the test's as that user), so that the program under
// test and the desk's own connection reach it. SwayDesk::Start returns once Xwayland answers, with
// that display's name. The user's side plays the mouse into the output through XTest on the outer
// server; X clients are found on Xwayland by _NET_WM_PID, their places there being their places on
// the output. Everything ends with the desk. One thread at a time uses it.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "tests/support/desk.h"
#include "tests/support/process.h"

struct _XDisplay;  // Xlib's Display

namespace xdesk {

class SwayDesk {
public:
    ~SwayDesk();
    // An empty string when all is up, or what failed (sway's log with it).
    std::string Start();
    const std::string& XDisplayName() const { return m_xName; }

    unsigned long ClientOf(int pid);  // a mapped top-level window of the process, or 0
    Point Origin(unsigned long window);
    void MoveTo(Point output) { m_outer.MoveTo(output); }
    void Button(bool down) { m_outer.Button(down); }

private:
    std::string AllowRoot();

    Desk m_outer;
    std::unique_ptr<TempDir> m_dir;
    std::string m_xName;
    uid_t m_user = 0;  // sway's
    Child m_sway;
    _XDisplay* m_inner = nullptr;
};

}  // namespace xdesk
