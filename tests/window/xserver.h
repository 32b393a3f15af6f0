// A private X server for the SDL back end's tests: Xvfb on a free display number (it picks
// one itself and tells it through -displayfd), started once for the test program, and the
// means to look at its windows and to play the user on it through XTest. The test program's
// DISPLAY points at it, so the back end under test opens it like any display.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/types.h"

class PrivateXServer {
public:
    // Starts Xvfb with one 1024 x 768 screen of depth 24; false when it cannot be had.
    bool Start();
    void Stop();
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// A connection of the test's own to the server, as another client (the user's side).
class XClient {
public:
    XClient();  // to $DISPLAY
    ~XClient();
    bool Ok() const { return m_display != nullptr; }
    // The first mapped top-level window named so, or of this size (0 when none yet); waits
    // for it up to a generous bound, for the program under test runs on another thread.
    unsigned long WaitForWindow(const std::string& name);
    unsigned long WaitForWindowOfSize(int width, int height);
    CPoint Origin(unsigned long window);  // on the screen
    // Reads the window's pixels (0x00RRGGBB) from `at` on, once they equal the expected
    // ones, or the last ones read when they never do within the bound.
    void WaitForPixels(unsigned long window, CPoint at, const CBitmap& expected, CBitmap* got);
    std::vector<CRect> Shape(unsigned long window, bool input);
    void Click(CPoint screen);
    void Key(unsigned long window, const char* keysym);

private:
    unsigned long FindWindow(const std::string& name, int width, int height);
    void* m_display;
};
