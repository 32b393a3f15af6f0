// NAME-live on X11: the stopwatch run from its library, which is replaced while it runs,
// first by another application's (the converter's), whose code then starts in the same
// window and the same view, then by a library without g_lcdApp and by a file that is no
// library, each of which leaves the running code in place with one line on stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/simulator.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::vector<BackendCase> X11Program() {
    std::vector<BackendCase> x11;
    for (const BackendCase& b : Programs())
        if (std::string(b.name) == "X11") x11.push_back(b);
    return x11;
}

// The lines of stderr that say the running code was kept.
size_t Kept(Simulator& sim) {
    const std::string err = sim.Stderr();
    size_t n = 0;
    for (size_t at = err.find("stopwatch-live: kept the running code: "); at != std::string::npos;
         at = err.find("stopwatch-live: kept the running code: ", at + 1))
        ++n;
    return n;
}

class Live : public SimulatorFixture, public testing::WithParamInterface<BackendCase> {
protected:
    const BackendCase& Backend() const override { return m_live; }
    // The library replaced as a build replaces it: written beside, then renamed over.
    void Replace(const std::string& from) {
        const fs::path next = m_dir.File("next.so");
        fs::copy_file(from, next, fs::copy_options::overwrite_existing);
        fs::rename(next, m_library);
    }
    void ReplaceWith(const std::string& text) {
        ASSERT_TRUE(WriteFile(m_dir.File("next.so"), text));
        fs::rename(m_dir.File("next.so"), m_library);
    }

    TempDir m_dir;
    std::string m_library = m_dir.File("libstopwatch-live.so");

private:
    BackendCase Made() {
        fs::copy_file(E2E_STOPWATCH_LIVE, m_dir.File("stopwatch-live"));
        fs::copy_file(E2E_STOPWATCH_LIVE_LIBRARY, m_library);
        BackendCase b = GetParam();
        m_program = m_dir.File("stopwatch-live");
        b.program = m_program.c_str();
        b.lcdshot = E2E_STOPWATCH_LCDSHOT;
        return b;
    }
    std::string m_program;
    BackendCase m_live = Made();
};

TEST_P(Live, ARebuiltLibraryStartsInTheSameWindowAndABrokenOneChangesNothing) {
    sim->Click(kScreenArea);
    ASSERT_TRUE(HasShape(*sim, ZoomedShape()));

    BackendCase converter = GetParam();
    Replace(E2E_CONVERTER_LIVE_LIBRARY);
    const Image zoomed = e2e::PredictedWindow(converter, {kScreenArea});
    ASSERT_TRUE(ShowsWindow(*sim, zoomed, ZoomedShape(), "the new code, enlarged as before"));
    EXPECT_EQ(sim->Stderr(), "");

    Replace(E2E_LIVE_NO_APP_LIBRARY);
    ASSERT_TRUE(WaitUntil([&] { return Kept(*sim) == 1; })) << sim->Stderr();
    EXPECT_NE(sim->Stderr().find("has no g_lcdApp"), std::string::npos) << sim->Stderr();
    ReplaceWith("not a library");
    ASSERT_TRUE(WaitUntil([&] { return Kept(*sim) == 2; })) << sim->Stderr();
    EXPECT_NE(sim->Stderr().find("does not load"), std::string::npos) << sim->Stderr();

    // The converter's code still runs: back to the device, and a press on up is its +5.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // no double click
    sim->Click({300, 200});
    ASSERT_TRUE(HasShape(*sim, Outline()));
    sim->Click(kUpMark);
    EXPECT_TRUE(ShowsLcd(*sim, e2e::PredictedLcd(converter, {kUpMark}), "the converter's up"));
    // Ended as ever; the two lines are all it said.
    ASSERT_TRUE(desk->Key("Escape"));
    ASSERT_TRUE(sim->WaitForExit());
    EXPECT_TRUE(WIFEXITED(sim->Status()) && WEXITSTATUS(sim->Status()) == 0)
        << DescribeStatus(sim->Status());
    const std::string err = sim->Stderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

INSTANTIATE_TEST_SUITE_P(Programs, Live, testing::ValuesIn(X11Program()), BackendName());

}  // namespace
}  // namespace e2e
