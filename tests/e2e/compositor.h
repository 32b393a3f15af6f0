// The programs on a desk under a compositor (xdesk::CompositorDesk): one running there, and
// what its device looks like on the output, inside the outline and around it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/e2e/simulator.h"
#include "tests/support/compositor_desk.h"

namespace e2e {

// A program started on the compositor desk with the given environment (the desk's X or
// Wayland client one), its output in files; ended with its process group when it goes.
class OnCompositor {
public:
    OnCompositor(const char* program, const Environment& env);
    bool Started() const { return m_process.Started(); }
    bool Running() { return m_process.Running(); }
    int Pid() const { return m_process.Pid(); }
    int Status() const { return m_process.Status(); }
    std::string Stderr() const { return ReadFile(m_dir.File("stderr")); }
    // Asks it to end (SIGTERM) and checks that it went by itself, with no sanitizer's report.
    testing::AssertionResult EndsCleanly();

private:
    TempDir m_dir;
    Child m_process;
};

// Looks until the output shows `want` inside `shape` with the window's corner where
// `origin` says at that look (weston places a window after it shows), and around it, in the
// window's rectangle, only pixels `beneath` accepts: what is under a transparent window. The
// last look decides.
testing::AssertionResult ShowsAlone(xdesk::CompositorDesk& desk,
                                    const std::function<Point()>& origin, const Image& want,
                                    const PixelSet& shape,
                                    const std::function<bool(uint32_t)>& beneath,
                                    const std::string& what);

// The same where `grab` reads what the screen shows in a rectangle (a Desk's, say).
testing::AssertionResult ShowsAlone(const std::function<Image(const Rect&)>& grab,
                                    const std::function<Point()>& origin, const Image& want,
                                    const PixelSet& shape,
                                    const std::function<bool(uint32_t)>& beneath,
                                    const std::string& what);

// Presses at `from`, moves by `by` in a few steps and on until `moved` holds, and releases:
// a compositor takes the pointer over once it has the program's request to move. One that
// moves the window only by the motion after it took the pointer (sway) needs `settle`
// between the press and the motion, for the program's request to reach it.
void Drag(xdesk::CompositorDesk& desk, Point from, Point by, const std::function<bool()>& moved,
          std::chrono::milliseconds settle = {});

// The depth of a window on an X display, and whether its visual and colormap are the screen's
// defaults; a depth of 0 when the window cannot be read.
struct WindowVisual {
    int depth = 0;
    bool screensOwn = false;
};
WindowVisual VisualOf(const std::string& display, unsigned long window);

}  // namespace e2e
