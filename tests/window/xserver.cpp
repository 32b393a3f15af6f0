/*
 * Runs a private Xvfb as a child process and acts on it as a separate X client, which finds
 * windows, reads their position, pixels and shape, and plays mouse and keyboard. The server picks
 * its own display number and reports it through a pipe. XClient opens the display that the DISPLAY
 * variable names, so the variable has to point at the started server before a client is
 * constructed. The waits poll within a bound; the window searches return 0 when it runs out.
 */
#include "tests/window/xserver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Bounds for waiting on the program under test: generous, as they only stop a broken run
// from hanging; a passing run never comes near them.
constexpr int kStartBoundMs = 30000;
constexpr int kPollMs = 20;
// With the sleep after each look, a wait gives up after 1000 x 20 ms, so 20 seconds plus the time
// the looks take.
constexpr int kWaitRounds = 1000;

::Display* D(void* p) {
    return static_cast<::Display*>(p);
}

}  // namespace

bool PrivateXServer::Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    m_pid = fork();
    if (m_pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        // Reached only if exec failed. _exit skips the exit handlers and stdio buffers copied from
        // the parent, which would otherwise run or be written twice.
        _exit(127);
    }
    // The parent's copy of the write end has to go, or a server that dies early would not show as
    // end of file and the read below would sit out its whole bound.
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    // The number ends with a newline, so "99\n" becomes display ":99". The bound applies to each
    // byte, not to the whole number.
    while (poll(&p, 1, kStartBoundMs) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        Stop();
        return false;
    }
    m_display = ":" + number;
    return true;
}

void PrivateXServer::Stop() {
    // Makes a second call harmless, and keeps -1 away from kill, which would take it as every
    // process this one may signal.
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

XClient::XClient() : m_display(XOpenDisplay(nullptr)) {}
XClient::~XClient() {
    if (m_display) XCloseDisplay(D(m_display));
}

// Looks only at the root's direct children, so a window that a window manager has put in a frame
// is not found by its own title. A non-empty name decides alone; the size counts only when the
// name is empty. Unmapped windows are passed over.
unsigned long XClient::FindWindow(const std::string& name, int width, int height) {
    ::Display* d = D(m_display);
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    unsigned long found = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        if (!name.empty()) {
            char* title = nullptr;
            if (XFetchName(d, children[i], &title) && title && name == title) found = children[i];
            if (title) XFree(title);
        } else if (a.width == width && a.height == height) {
            found = children[i];
        }
    }
    if (children) XFree(children);
    return found;
}

unsigned long XClient::WaitForWindow(const std::string& name) {
    for (int i = 0; i < kWaitRounds; ++i) {
        if (unsigned long w = FindWindow(name, 0, 0)) return w;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    return 0;
}

unsigned long XClient::WaitForWindowOfSize(int width, int height) {
    for (int i = 0; i < kWaitRounds; ++i) {
        if (unsigned long w = FindWindow("", width, height)) return w;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    return 0;
}

CPoint XClient::Origin(unsigned long window) {
    ::Display* d = D(m_display);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return CPoint(x, y);
}

// On a mismatch the loops still copy the remaining pixels, so after a timeout `got` holds the
// complete last look. The top byte is masked off, so `expected` has to have it clear to match.
void XClient::WaitForPixels(unsigned long window, CPoint at, const CBitmap& expected,
                            CBitmap* got) {
    ::Display* d = D(m_display);
    got->CreateBitmap(expected.Width(), expected.Height());
    for (int i = 0; i < kWaitRounds; ++i) {
        XImage* img = XGetImage(d, window, at.x, at.y, expected.Width(), expected.Height(),
                                AllPlanes, ZPixmap);
        if (!img) return;
        bool same = true;
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x) {
                got->Row(y)[x] = XGetPixel(img, x, y) & 0xFFFFFF;
                same = same && got->Row(y)[x] == expected.Row(y)[x];
            }
        XDestroyImage(img);
        if (same) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

std::vector<CRect> XClient::Shape(unsigned long window, bool input) {
    int count = 0, ordering = 0;
    XRectangle* r = XShapeGetRectangles(D(m_display), window, input ? ShapeInput : ShapeBounding,
                                        &count, &ordering);
    std::vector<CRect> rects;
    for (int i = 0; i < count; ++i)
        rects.emplace_back(r[i].x, r[i].y, r[i].x + r[i].width, r[i].y + r[i].height);
    if (r) XFree(r);
    return rects;
}

void XClient::Click(CPoint p) {
    ::Display* d = D(m_display);
    XTestFakeMotionEvent(d, -1, p.x, p.y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
}

void XClient::Key(unsigned long window, const char* keysym) {
    ::Display* d = D(m_display);
    XSetInputFocus(d, window, RevertToPointerRoot, CurrentTime);
    // Only the key itself is pressed, without modifiers: "A" maps to the same key as "a" and
    // arrives unshifted.
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysym));
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
}
