/*
 * Runs wristsim.exe under Wine on a virtual desk and compares what its window shows with pictures
 * made by lcdshot.exe. The fixture starts one desk for the whole run and a new simulator for each
 * test; a simulator must have found its window before it is clicked or read. Predictions are
 * cached by their presses, so tests asking for the same state share one lcdshot run. The checks
 * poll the window, since it repaints some time after an event.
 */
#include "tests/e2e/wine_simulator.h"

#include <sys/wait.h>

#include <cstdio>
#include <map>

namespace wine_e2e {
namespace {

const std::string kBuild = WINE_E2E_BUILD_DIR;

int32_t Le32(const std::string& data, size_t at) {
    uint32_t v = 0;
    // The highest byte goes in first: 3F 02 00 00 gives 0x023F, 575. Without the unsigned cast a
    // byte from 80 up would be sign-extended and overwrite the bits above it.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(data[at + i]);
    return static_cast<int32_t>(v);
}

PixelSet ReadOutline(std::string* error) {
    PixelSet set(kWindowSize.x, kWindowSize.y);
    const std::string data = ReadFile(WINE_E2E_OUTLINE_FILE);
    const int32_t count = data.size() >= 32 ? Le32(data, 8) : -1;
    // The size must match exactly, which keeps the reads below inside the data: a count of 2 needs
    // 32 + 16 * 2 = 64 bytes. A file too short for the header arrives here as -1.
    if (count < 0 || data.size() != 32 + 16 * static_cast<size_t>(count)) {
        *error = std::string("no region data in ") + WINE_E2E_OUTLINE_FILE;
        return set;
    }
    for (int32_t i = 0; i < count; ++i) {
        const size_t at = 32 + 16 * static_cast<size_t>(i);
        // Stored as left, top, right, bottom; the set takes width and height, so 10, 20, 15, 22
        // becomes 5 x 2 at 10, 20.
        const int l = Le32(data, at), t = Le32(data, at + 4);
        set.Add({l, t, Le32(data, at + 8) - l, Le32(data, at + 12) - t});
    }
    return set;
}

Image RunLcdshot(const std::vector<Point>& clicks, bool window) {
    static std::map<std::string, Image> cache;
    static TempDir dir;
    std::vector<std::string> args = {WINE_E2E_WINE, kBuild + "/lcdshot.exe"};
    std::string key = window ? "window" : "lcd";
    for (const Point& p : clicks) {
        args.push_back("--click");
        args.push_back(std::to_string(p.x) + "," + std::to_string(p.y));
        // Order counts, as the presses act one after another: a press at 103,173 for the whole
        // window makes the key "window 103,173".
        key += " " + args.back();
    }
    if (window) args.push_back("--window");
    if (auto hit = cache.find(key); hit != cache.end()) return hit->second;
    args.push_back("-o");
    args.push_back(dir.File("prediction.ppm"));
    // Every run writes to the same file; a picture left by the previous one would pass for the
    // result of a run that wrote nothing.
    std::remove(args.back().c_str());
    Child::Options o;
    o.argv = args;
    o.stderrPath = dir.File("lcdshot.err");
    const int status = RunToEnd(o);
    Image image = ReadPpm(args.back());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || image.Empty()) {
        ADD_FAILURE() << "lcdshot.exe (" << key << ") failed, "
                      << (status == -1 ? "hung" : DescribeStatus(status)) << ": "
                      << ReadFile(o.stderrPath);
        return Image();
    }
    // lcdshot lays the window out in the fonts of 96 dpi Windows, taller than Wine's.
    if (window) image = image.Crop({0, 0, kWindowSize.x, kWindowSize.y});
    // Reached only on success, so a failed prediction is tried again at the next request.
    cache[key] = image;
    return image;
}

std::unique_ptr<Desk> g_desk;
std::string g_deskError;

class DeskEnvironment : public testing::Environment {
public:
    // The desk goes once the last test is over, not during the destruction of statics at exit.
    void TearDown() override { g_desk.reset(); }
};
testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new DeskEnvironment);

}  // namespace

WineSimulator::WineSimulator(Desk& desk) : m_desk(desk) {
    Child::Options o;
    o.argv = {WINE_E2E_WINE, kBuild + "/wristsim.exe"};
    o.env.Set("DISPLAY", desk.DisplayName()).Unset("WAYLAND_DISPLAY");
    o.stdoutPath = m_dir.File("stdout");
    o.stderrPath = m_dir.File("stderr");
    m_process = Child(o);
}

WineSimulator::~WineSimulator() {
    // The next simulator looks for its window by size alone, so this one must be off the desk
    // before the destructor returns.
    m_process.Stop();
    // The Windows process is gone with its group; its window goes with it.
    if (m_window) WaitUntil([&] { return !m_desk.IsShown(m_window); });
}

testing::AssertionResult WineSimulator::WaitForWindow() {
    if (!m_process.Started()) return testing::AssertionFailure() << "wine did not start";
    WaitUntil([&] {
        // A program that has ended will show no window: stop waiting and let the code below report
        // it.
        if (!m_process.Running()) return true;
        m_window = m_desk.ClientSized(kWindowSize);
        return m_window != 0 && m_desk.IsShown(m_window);
    });
    if (m_window) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "wristsim.exe showed no window of 575 x 314 ("
           << (m_process.Running() ? "running" : "ended") << "); output: " << Output();
}

void WineSimulator::Click(Point inWindow) {
    // The origin is asked for at each click, so window coordinates still hold after a drag.
    m_desk.Click(ToScreen(inWindow));
}

Image WineSimulator::Picture() {
    return m_desk.GrabWindow(m_window, {0, 0, kWindowSize.x, kWindowSize.y});
}

Image WineSimulator::Lcd() {
    return m_desk.GrabWindow(m_window, kLcdArea);
}

testing::AssertionResult WineSimulator::WaitForExit() {
    if (m_process.WaitForExit()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "wristsim.exe still runs; output: " << Output();
}

testing::AssertionResult WineSimulator::EndedWithStatus(int status) {
    if (!m_process.Ended()) return testing::AssertionFailure() << "wristsim.exe has not ended";
    const int s = m_process.Status();
    if (WIFEXITED(s) && WEXITSTATUS(s) == status) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "wristsim.exe " << DescribeStatus(s) << "; output: " << Output();
}

std::string WineSimulator::Output() const {
    return ReadFile(m_dir.File("stdout")) + ReadFile(m_dir.File("stderr"));
}

Image PredictedLcd(const std::vector<Point>& clicks) {
    return RunLcdshot(clicks, false);
}
Image PredictedWindow(const std::vector<Point>& clicks) {
    return RunLcdshot(clicks, true);
}

const PixelSet& Outline() {
    // Declared before the outline, whose initializer writes to it. The file is read once, but a
    // read error fails every test that asks for the outline.
    static std::string error;
    static const PixelSet outline = ReadOutline(&error);
    if (!error.empty()) ADD_FAILURE() << error;
    return outline;
}

PixelSet ZoomedShape() {
    return SetOf({kZoomedRect}, kWindowSize.x, kWindowSize.y);
}

testing::AssertionResult ShowsLcd(WineSimulator& sim, const Image& want, const std::string& what) {
    return Same(LookUntilSame([&] { return sim.Lcd(); }, want), want, what);
}

testing::AssertionResult ShowsWindow(WineSimulator& sim, const Image& want, const PixelSet& shape,
                                     const std::string& what) {
    return SameInside(LookUntilSameInside([&] { return sim.Picture(); }, want, shape), want, shape,
                      what);
}

testing::AssertionResult HasShape(Desk& desk, unsigned long window, const PixelSet& want) {
    // Wine sets the bounding shape alone; the X server takes input only where the bounding
    // and the input shape both are, so the bounding shape is the shape for input too.
    PixelSet bounding(0, 0);
    // The last shape read stays in bounding, for the failure message.
    auto read = [&] {
        bounding = SetOf(desk.Shape(window, false), want.Width(), want.Height());
        return bounding == want;
    };
    if (WaitUntil(read)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "bounding shape: " << DescribeDifference(bounding, want);
}

void WineTest::SetUp() {
    // A failed start is remembered in g_deskError, so later tests fail at once instead of trying
    // again.
    if (!g_desk && g_deskError.empty()) {
        g_desk = std::make_unique<Desk>();
        g_deskError = g_desk->Start();
        if (!g_deskError.empty()) g_desk.reset();
    }
    desk = g_desk.get();
    ASSERT_TRUE(desk) << g_deskError;
    sim = std::make_unique<WineSimulator>(*desk);
    ASSERT_TRUE(sim->WaitForWindow());
    ASSERT_TRUE(ShowsLcd(*sim, PredictedLcd({}), "start screen"));
}

void WineTest::EndWithEscape() {
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(desk->Key("Escape"));
    ASSERT_TRUE(sim->WaitForExit());
    EXPECT_TRUE(sim->EndedWithStatus(0));
}

void WineTest::TearDown() {
    // This runs even when SetUp failed, hence the check of desk. The button is released because
    // the desk is shared: a test that broke off in mid-drag would leave it held for the next.
    sim.reset();
    if (desk) desk->Button(false);
}

}  // namespace wine_e2e
