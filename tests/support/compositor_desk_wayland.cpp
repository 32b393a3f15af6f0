// The compositor desk's Wayland window beneath: wayland_beneath.c, run as a client of the
// desk's compositor, and the presses it reports.
#include <cstdio>

#include "tests/support/compositor_desk.h"

namespace xdesk {

namespace {

#ifdef XDESK_WAYLAND_BENEATH
constexpr const char* kProgram = XDESK_WAYLAND_BENEATH;
#else
constexpr const char* kProgram = "";
#endif

}  // namespace

CompositorDesk::WaylandWindow::WaylandWindow(uint32_t rgb, const Environment& env) {
    // Seven of the eight bytes are used by a 24-bit value: six hex digits, zero-padded, and the
    // terminator. 0x00ff00 becomes "00ff00", with no "#" in front.
    char colour[8];
    std::snprintf(colour, sizeof colour, "%06x", rgb);
    Child::Options options;
    options.argv = {kProgram, colour};
    options.env = env;
    options.stdoutPath = m_dir.File("stdout");
    options.stderrPath = m_dir.File("stderr");
    m_process = Child(options);
}

// The client's whole output file is read again on each call, and the lines counted earlier are
// subtracted: with three lines in the file and m_taken at 1, it returns 2. A line still without
// its newline is left for a later call.
int CompositorDesk::WaylandWindow::Presses() {
    const std::string out = ReadFile(m_dir.File("stdout"));
    int lines = 0;
    for (size_t at = 0; (at = out.find("press\n", at)) != std::string::npos; at += 6)
        ++lines;
    const int fresh = lines - m_taken;
    m_taken = lines;
    return fresh;
}

std::unique_ptr<CompositorDesk::WaylandWindow> CompositorDesk::AddWaylandWindow(
    uint32_t rgb, std::string* error) {
    if (!*kProgram) {
        *error = "the tests were built without wayland_beneath (libwayland-dev, wayland-protocols)";
        return nullptr;
    }
    auto window = std::make_unique<WaylandWindow>(rgb, WaylandClientEnv());
    Child& process = window->Process();
    if (!process.Started()) {
        *error = std::string("cannot run ") + kProgram;
        return nullptr;
    }
    // Its corners and middle: where the device shows over it, it covers everything.
    const Point size = Pixels();
    // The five pixels must equal rgb exactly, so one differing corner keeps the wait going.
    const auto covers = [&] {
        const Image output = Grab({0, 0, size.x, size.y});
        for (const Point& p : {Point{0, 0}, Point{size.x - 1, 0}, Point{0, size.y - 1},
                               Point{size.x - 1, size.y - 1}, Point{size.x / 2, size.y / 2}})
            if (output.At(p.x, p.y) != rgb) return false;
        return true;
    };
    // An early exit ends the wait too, so that a client that fails at once is reported with its
    // status instead of using up the patience.
    WaitUntil([&] { return !process.Running() || covers(); });
    if (!process.Running()) {
        *error = "it ended, " + DescribeStatus(process.Status()) + ": " + window->Stderr();
        return nullptr;
    }
    // The wait's own result is not kept, so a fresh grab decides whether it ended in success or
    // ran out.
    if (!covers()) {
        *error = "it never covered the output: " + window->Stderr();
        return nullptr;
    }
    return window;
}

}  // namespace xdesk
