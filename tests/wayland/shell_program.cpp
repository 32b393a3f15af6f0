// The program on the fake shell, and the outline and pictures its frames are held against.
#include "tests/wayland/shell_program.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace {

// Eight digits, zero-padded, keep the alpha byte in view: 0xff123456 gives "#FF123456", ten chars
// with the NUL.
std::string Hex(uint32_t v) {
    char s[16];
    std::snprintf(s, sizeof s, "#%08X", v);
    return s;
}

}  // namespace

const xdesk::PixelSet& Outline() {
    // Static like the outline, and declared before it, because the one read of the resource writes
    // here.
    static std::string error;
    static const xdesk::PixelSet outline =
        xdesk::ReadRegionFile(WAYLAND_OUTLINE_FILE, kDeviceWidth, kDeviceHeight, &error);
    // The error outlives that read, so each later call fails its own test too.
    if (!error.empty()) ADD_FAILURE() << error;
    return outline;
}

xdesk::Image Lcdshot(int scale, const std::vector<xdesk::Point>& clicks) {
    xdesk::TempDir dir;
    xdesk::Child::Options o;
    o.argv = {WAYLAND_LCDSHOT, "--window", "--scale", std::to_string(scale)};
    // Each point adds two arguments, in the order given: {130, 199} becomes --click 130,199.
    for (const xdesk::Point& p : clicks)
        o.argv.insert(o.argv.end(), {"--click", std::to_string(p.x) + "," + std::to_string(p.y)});
    o.argv.insert(o.argv.end(), {"-o", dir.File("window.ppm")});
    o.stderrPath = dir.File("stderr");
    const int status = xdesk::RunToEnd(o);
    xdesk::Image image = xdesk::ReadPpm(dir.File("window.ppm"));
    // ADD_FAILURE does not stop the test, so a caller still has to check Empty() before relying on
    // the picture.
    if (status != 0 || image.Empty())
        ADD_FAILURE() << "lcdshot at scale " << scale << ": " << xdesk::DescribeStatus(status)
                      << " " << xdesk::ReadFile(o.stderrPath);
    return image;
}

testing::AssertionResult IsTheDevice(const ShellFrame& f, int block, const xdesk::Image& want) {
    // The sizes are settled first, as the loop below indexes f.pixels by them.
    if (f.width != want.width || f.height != want.height ||
        f.pixels.size() != static_cast<size_t>(f.width) * f.height)
        return testing::AssertionFailure() << "a buffer of " << f.width << " x " << f.height
                                           << ", not " << want.width << " x " << want.height;
    long differing = 0;
    std::ostringstream first;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            // Whole division takes a buffer pixel to its outline pixel: at block 2, x = 1149 falls
            // in column 574, the last of 575.
            const bool in = Outline().Contains(x / block, y / block);
            const uint32_t w = in ? 0xff000000u | want.At(x, y) : 0;
            const uint32_t g = f.pixels[static_cast<size_t>(y) * f.width + x];
            // The count rises only on a mismatch, and only the first one is written out.
            if (g != w && differing++ == 0)
                first << "the first at (" << x << "," << y << "): " << Hex(g) << ", not " << Hex(w);
        }
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " pixels differ, " << first.str();
}

Program::Program(const FakeShell& shell) {
    xdesk::Child::Options o;
    o.argv = {WAYLAND_WRISTSIM};
    o.env.Set("XDG_RUNTIME_DIR", shell.RuntimeDir())
        .Set("WAYLAND_DISPLAY", shell.Socket())
        .Set("WRISTSIM_BACKEND", "wayland")
        .Set("DISPLAY", ":wristsim-never")
        .Unset("WRISTSIM_RECORD")
        .Unset("GDK_SCALE");
    o.stderrPath = m_dir.File("stderr");
    // m_child is declared after m_dir, so it is destroyed first, while the directory holding its
    // stderr still exists.
    m_child = xdesk::Child(o);
}

std::string Program::Stderr() const {
    return xdesk::ReadFile(m_dir.File("stderr"));
}

testing::AssertionResult Program::EndsOnClose(FakeShell& shell) {
    shell.Close();
    if (!m_child.WaitForExit()) return testing::AssertionFailure() << "still running";
    // A death by signal fails WIFEXITED, so it never passes as status 0.
    const int status = m_child.Status();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << xdesk::DescribeStatus(status) << ": " << Stderr();
}
