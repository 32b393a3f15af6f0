/*
 * Runs the simulator program on a desk and compares what the screen shows with pictures predicted
 * by lcdshot. A Simulator starts its process on construction, and WaitForWindow must succeed
 * before anything that uses the window's position, since that is where the window id is found.
 * Predictions go through one cached lcdshot runner. The checks poll the desk and return an
 * assertion result that describes the last state seen. The fixture ties these together: shared
 * desk, simulator, window, start screen, then the test, then the simulator's end before the desk
 * is handed on.
 */
#include "tests/e2e/simulator.h"

#include <sys/wait.h>

#include <cstdio>
#include <map>

namespace e2e {

namespace {

// Loaded, Wine now and then ends a process it is starting with status 1 before the program has
// run, and says nothing: WINEDEBUG=-all keeps its reasons quiet. Our programs never end so, as
// each of their status-1 ends writes its reason on stderr; such an end, under the launcher, is
// Wine's. The caller starts it once more and this says so; a second one fails as any end would.
bool WineFailedAtStart(const BackendCase& backend, const char* program, int status,
                       const std::string& output) {
    // A status of -1 is a run that hung, not a wait status, so it is ruled out before the W...
    // macros decode it.
    if (!backend.launcher || status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 1)
        return false;
    if (!output.empty()) return false;
    std::printf(
        "[ NOTE     ] %s ended at its start with status 1 and said nothing, as Wine does "
        "when it fails to start a process: starting it once more\n",
        program);
    std::fflush(stdout);
    return true;
}

// Returns the picture from the cache or from a run of lcdshot. A failure is reported here and
// yields an empty Image, so callers need not report it again.
Image RunLcdshot(const BackendCase& backend, const std::vector<Point>& clicks, bool window,
                 int scale = 1) {
    // Both last for the whole test process. The key starts with the lcdshot path, so back ends
    // sharing one lcdshot share its pictures: a click at 100,100 in the window at scale 2 gives
    // "<path> window 100,100 scale 2". Anything new that changes the picture must enter the key
    // too.
    static std::map<std::string, Image> cache;
    static TempDir dir;
    std::vector<std::string> args;
    if (backend.launcher) args.push_back(backend.launcher);
    args.push_back(backend.lcdshot);
    std::string key = args.back() + (window ? " window" : " lcd");
    for (const Point& p : clicks) {
        args.push_back("--click");
        args.push_back(std::to_string(p.x) + "," + std::to_string(p.y));
        key += " " + args.back();
    }
    if (window) args.push_back("--window");
    if (scale != 1) {
        args.push_back("--scale");
        args.push_back(std::to_string(scale));
        key += " scale " + args.back();
    }
    if (auto hit = cache.find(key); hit != cache.end()) return hit->second;
    // The output path goes in last and stays last: the removal below and the reading of the
    // picture both take it from args.back().
    args.push_back("-o");
    args.push_back(dir.File("prediction.ppm"));
    std::remove(args.back().c_str());  // a failed run must not leave the last picture in place
    Child::Options o;
    o.argv = args;
    o.env = backend.Env();
    o.stderrPath = dir.File("lcdshot.err");
    int status = RunToEnd(o);
    if (WineFailedAtStart(backend, backend.lcdshot, status, ReadFile(o.stderrPath)))
        status = RunToEnd(o);
    Image image = ReadPpm(args.back());
    // An exit with status 0 is not enough: without a readable picture the run counts as failed.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || image.Empty()) {
        ADD_FAILURE() << "lcdshot (" << key << ") failed, "
                      << (status == -1 ? "hung" : DescribeStatus(status)) << ": "
                      << ReadFile(o.stderrPath);
        return Image();
    }
    // Only successes are kept, so a failed prediction is run and reported again at the next
    // request.
    cache[key] = image;
    return image;
}

// The leak checker's account of the suppressions it applied (the libraries' own caches, which
// the program suppresses on purpose): statistics of a sanitized build, not output of the
// program's.
std::string WithoutSuppressionStatistics(std::string text) {
    const std::string rule(53, '-');
    const std::string head = rule + "\nSuppressions used:\n";
    // Each pass erases one block, from its opening rule through its closing rule and one blank
    // line after it: "a\n", block, "\n", "b" becomes "a\nb". The search for the closing rule
    // starts past the heading, or it could find the opening one. A block with no closing rule is
    // erased to the end of the text.
    for (size_t at; (at = text.find(head)) != std::string::npos;) {
        size_t end = text.find(rule + "\n", at + head.size());
        end = end == std::string::npos ? text.size() : end + rule.size() + 1;
        if (end < text.size() && text[end] == '\n') ++end;
        text.erase(at, end - at);
    }
    return text;
}

bool IsSanitizerReport(const std::string& text) {
    return text.find("ERROR: AddressSanitizer") != std::string::npos ||
           text.find("runtime error") != std::string::npos ||
           text.find("LeakSanitizer") != std::string::npos;
}

}  // namespace

Simulator::Simulator(Desk& desk, const BackendCase& backend) : m_desk(desk), m_backend(backend) {
    Start();
}

// Also serves the second start: the new child takes the old one's place in m_process and writes to
// the same two files.
void Simulator::Start() {
    Child::Options o;
    o.argv = m_backend.Command();
    o.env = m_backend.Env();
    o.env.Set("DISPLAY", m_desk.DisplayName()).Unset("WAYLAND_DISPLAY");
    o.stdoutPath = m_dir.File("stdout");
    o.stderrPath = m_dir.File("stderr");
    m_process = Child(o);
}

Simulator::~Simulator() {
    m_process.Stop();
    // Its window goes with it, though not at once (under Wine, once the server has seen the
    // process go): the next test must not find it.
    if (m_window) WaitUntil([&] { return !m_desk.IsShown(m_window); });
}

// Stores the window id as a side effect of the condition. It stops early when the process ends,
// leaving m_window at 0 if no window was found.
void Simulator::AwaitWindow() {
    WaitUntil(
        [&] { return !m_process.Running() || (m_window = m_desk.ClientOf(m_process.Pid())); });
}

testing::AssertionResult Simulator::WaitForWindow() {
    if (!m_process.Started()) return testing::AssertionFailure() << "the simulator did not start";
    AwaitWindow();
    // Retried only if no window was ever seen. The second attempt goes straight to the verdict
    // below, so there is never a third.
    if (!m_window && !m_process.Running() &&
        WineFailedAtStart(m_backend, m_backend.program, m_process.Status(), Stdout() + Stderr())) {
        Start();
        if (!m_process.Started())
            return testing::AssertionFailure() << "the simulator did not start again";
        AwaitWindow();
    }
    if (m_window) return testing::AssertionSuccess();
    if (!m_process.Running())
        return testing::AssertionFailure()
               << "wristsim ended (" << DescribeStatus(m_process.Status())
               << ") before showing a window; stderr: " << Stderr();
    return testing::AssertionFailure() << "wristsim showed no window; stderr: " << Stderr();
}

// Brings every back end's window to one plane size, so that pictures and shapes can be compared
// point by point. A window 575 x 314 fills rows 0 to 313 and leaves the last 26 untouched.
Image Simulator::Picture() {
    const Point o = Origin(), size = m_backend.windowSize;
    const Image window = m_desk.Grab({o.x, o.y, size.x, size.y});
    if (size.x == kWindowWidth && size.y == kWindowHeight) return window;
    Image plane(kWindowWidth, kWindowHeight);
    for (int y = 0; y < window.height && y < plane.height; ++y)
        for (int x = 0; x < window.width && x < plane.width; ++x)
            plane.At(x, y) = window.At(x, y);
    return plane;
}

// With the window at (225, 214) this grabs 102 x 64 pixels from (279, 296). The origin is asked
// for at each call, so a moved window is still found.
Image Simulator::Lcd() {
    const Point o = Origin();
    return m_desk.Grab({o.x + kLcdArea.x, o.y + kLcdArea.y, kLcdArea.width, kLcdArea.height});
}

testing::AssertionResult Simulator::WaitForExit() {
    if (m_process.WaitForExit()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "wristsim still runs; stderr: " << Stderr();
}

// Does not wait, so WaitForExit comes first. The exit status is only shown in the message; a
// nonzero one does not fail the check by itself.
testing::AssertionResult Simulator::EndedCleanly() {
    if (!m_process.Ended()) return testing::AssertionFailure() << "wristsim has not ended";
    const int status = m_process.Status();
    // The statistics must go before the test for empty output, or a sanitized build would fail for
    // them alone.
    const std::string err = WithoutSuppressionStatistics(Stderr()), out = Stdout();
    if (!WIFEXITED(status))
        return testing::AssertionFailure()
               << "wristsim was " << DescribeStatus(status) << "; stderr: " << err;
    if (IsSanitizerReport(err))
        return testing::AssertionFailure() << "a sanitizer reported: " << err;
    if (!err.empty() || !out.empty())
        return testing::AssertionFailure()
               << "unexpected output (" << DescribeStatus(status) << "); stdout: \"" << out
               << "\", stderr: \"" << err << "\"";
    return testing::AssertionSuccess();
}

Image PredictedLcd(const BackendCase& backend, const std::vector<Point>& clicks) {
    return RunLcdshot(backend, clicks, false);
}
Image PredictedWindow(const BackendCase& backend, const std::vector<Point>& clicks, int scale) {
    return RunLcdshot(backend, clicks, true, scale);
}

const PixelSet& Outline() {
    // Declared before the outline, whose initializer writes to it. The file is read once, but the
    // error stays, so each test that asks for the outline fails with the reason.
    static std::string error;
    static const PixelSet outline =
        ReadRegionFile(E2E_OUTLINE_FILE, kWindowWidth, kWindowHeight, &error);
    if (!error.empty()) ADD_FAILURE() << error;
    return outline;
}

PixelSet ZoomedShape() {
    return SetOf({kZoomedRect}, kWindowWidth, kWindowHeight);
}

testing::AssertionResult ShowsLcd(Simulator& sim, const Image& want, const std::string& what) {
    return Same(LookUntilSame([&] { return sim.Lcd(); }, want), want, what);
}

testing::AssertionResult ShowsWindow(Simulator& sim, const Image& want, const PixelSet& shape,
                                     const std::string& what) {
    // Only points inside the shape count: outside it the grabbed rectangle shows whatever lies
    // behind the window.
    const Image got = LookUntilSameInside([&] { return sim.Picture(); }, want, shape);
    return SameInside(got, want, shape, what);
}

PixelSet Scaled(const PixelSet& set, int scale) {
    PixelSet out(set.Width() * scale, set.Height() * scale);
    // The point (3, 5) at scale 2 becomes the 2 x 2 block at (6, 10).
    for (int y = 0; y < set.Height(); ++y)
        for (int x = 0; x < set.Width(); ++x)
            if (set.Contains(x, y)) out.Add({x * scale, y * scale, scale, scale});
    return out;
}

testing::AssertionResult ShowsScaledWindow(Simulator& sim, const Image& want, const PixelSet& shape,
                                           const std::string& what) {
    // Grabs at the size of the wanted picture, because Picture() cuts off at the unscaled plane
    // and would lose the rest of a scaled window.
    const Image got = LookUntilSameInside(
        [&] {
            const Point o = sim.Origin();
            return sim.TheDesk().Grab({o.x, o.y, want.width, want.height});
        },
        want, shape);
    return SameInside(got, want, shape, what);
}

testing::AssertionResult HasShape(Simulator& sim, const PixelSet& want) {
    // Kept outside the polling lambda so that the last shapes read are there to describe a
    // failure.
    PixelSet bounding(0, 0), input(0, 0);
    const bool withInput = sim.Backend().setsInputShape;
    auto read = [&] {
        bounding = SetOf(sim.TheDesk().Shape(sim.Window(), false), want.Width(), want.Height());
        // The input shape is not read in this case and stays 0 x 0, which is why the report below
        // looks at it only under withInput.
        if (!withInput) return bounding == want;
        input = SetOf(sim.TheDesk().Shape(sim.Window(), true), want.Width(), want.Height());
        return bounding == want && input == want;
    };
    if (WaitUntil(read)) return testing::AssertionSuccess();
    auto result = testing::AssertionFailure();
    if (!(bounding == want)) result << "bounding shape: " << DescribeDifference(bounding, want);
    if (withInput && !(input == want))
        result << " input shape: " << DescribeDifference(input, want);
    return result;
}

testing::AssertionResult HasFocus(Desk& desk, unsigned long window) {
    if (WaitUntil([&] { return desk.HasFocus(window); })) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the window (0x" << std::hex << window << std::dec
           << ") never gets the keyboard focus: " << desk.DescribeFocus();
}

void SimulatorFixture::SetUp() {
    std::string error;
    desk = SharedDesk(Backend().windowManager, &error);
    // A failed assertion leaves SetUp at once, but TearDown still runs, possibly with no desk or
    // simulator.
    ASSERT_TRUE(desk) << error;
    sim = std::make_unique<Simulator>(*desk, Backend());
    ASSERT_TRUE(sim->WaitForWindow());
    ASSERT_TRUE(ShowsLcd(*sim, PredictedLcd({}), "start screen"));
}

void SimulatorFixture::EndWithEscape() {
    // The key goes to whichever window has the focus, so the simulator must have it before Escape
    // is sent.
    ASSERT_TRUE(HasFocus(*desk, sim->Window()));
    ASSERT_TRUE(desk->Key("Escape"));
    ASSERT_TRUE(sim->WaitForExit());
    EXPECT_TRUE(sim->EndedCleanly());
}

void SimulatorFixture::TearDown() {
    // The simulator goes while the desk is still there, as its destructor asks the desk whether
    // the window has gone.
    sim.reset();
    // A test that failed halfway leaves no button held for the next one.
    if (desk) desk->Button(false);
}

}  // namespace e2e
