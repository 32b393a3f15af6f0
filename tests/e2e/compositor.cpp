// The programs on the compositor desk, and the looks at what its output shows.
#include "tests/e2e/compositor.h"

#include <signal.h>
#include <sys/wait.h>

#include <sstream>
#include <thread>

namespace e2e {

OnCompositor::OnCompositor(const char* program, const Environment& env) {
    Child::Options o;
    o.argv = {program};
    o.env = env;
    // Unset after the copy, so that a GDK_SCALE carried in `env` does not reach the program
    // either.
    o.env.Unset("GDK_SCALE");
    o.stdoutPath = m_dir.File("stdout");
    o.stderrPath = m_dir.File("stderr");
    m_process = Child(o);
}

testing::AssertionResult OnCompositor::EndsCleanly() {
    // A program that has already ended gets no signal and is judged by the status and stderr it
    // left.
    if (m_process.Running()) m_process.Signal(SIGTERM);
    if (!m_process.WaitForExit())
        return testing::AssertionFailure() << "it still runs after SIGTERM";
    const std::string err = Stderr();
    // Looked at before the status, so that a report fails the check even when the program then
    // exited or died of the SIGTERM.
    if (err.find("Sanitizer") != std::string::npos ||
        err.find("runtime error") != std::string::npos)
        return testing::AssertionFailure() << "a sanitizer reported: " << err;
    const int status = m_process.Status();
    // An exit with any code passes, and so does death by the SIGTERM itself; another signal, such
    // as SIGSEGV, fails.
    if (WIFEXITED(status) || (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it was " << DescribeStatus(status) << "; " << err;
}

namespace {

// The pixels around the shape that `beneath` does not accept, described; empty when none.
std::string Around(const Image& got, const PixelSet& shape,
                   const std::function<bool(uint32_t)>& beneath) {
    long wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            if (!shape.Contains(x, y) && !beneath(got.At(x, y)) && ++wrong <= 5)
                first << " (" << x << ", " << y << ") #" << std::hex << got.At(x, y) << std::dec;
    if (!wrong) return "";
    std::ostringstream out;
    out << wrong << " pixels around the device show neither the desk nor what lies beneath it;"
        << " the first:" << first.str();
    return out.str();
}

}  // namespace

testing::AssertionResult ShowsAlone(xdesk::CompositorDesk& desk,
                                    const std::function<Point()>& origin, const Image& want,
                                    const PixelSet& shape,
                                    const std::function<bool(uint32_t)>& beneath,
                                    const std::string& what) {
    return ShowsAlone([&](const Rect& r) { return desk.Grab(r); }, origin, want, shape, beneath,
                      what);
}

testing::AssertionResult ShowsAlone(const std::function<Image(const Rect&)>& grab,
                                    const std::function<Point()>& origin, const Image& want,
                                    const PixelSet& shape,
                                    const std::function<bool(uint32_t)>& beneath,
                                    const std::string& what) {
    Image got;
    // The origin is asked anew at each look, as the window may still move. The wait's own result
    // is dropped: `got` keeps the last look, which the checks below judge and describe.
    WaitUntil([&] {
        const Point at = origin();
        got = grab({at.x, at.y, want.width, want.height});
        return EqualInside(got, want, shape) && Around(got, shape, beneath).empty();
    });
    const testing::AssertionResult inside = SameInside(got, want, shape, what);
    if (!inside) return inside;
    const std::string around = Around(got, shape, beneath);
    if (around.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << what << ": " << around;
}

void Drag(xdesk::CompositorDesk& desk, Point from, Point by, const std::function<bool()>& moved,
          std::chrono::milliseconds settle) {
    constexpr int kSteps = 5;
    const Point to = from + by;
    desk.MoveTo(from);
    desk.Button(true);
    std::this_thread::sleep_for(settle);
    // Multiplying before dividing lets the last step land exactly on `to`: a `by.x` of 57 gives
    // 11, 22, 34, 45, 57.
    for (int i = 1; i <= kSteps; ++i)
        desk.MoveTo(from + Point{by.x * i / kSteps, by.y * i / kSteps});
    // The pixel out and back gives the compositor fresh motion on each try, where the pointer
    // would otherwise rest at `to`. Each try ends on `to`, so the release happens there.
    WaitUntil([&] {
        desk.MoveTo(to + Point{1, 1});
        desk.MoveTo(to);
        return WaitUntil(moved, std::chrono::milliseconds(200));
    });
    // Released even if `moved` never held, so the desk is not left with a button down; the caller
    // checks where the window went.
    desk.Button(false);
}

}  // namespace e2e
