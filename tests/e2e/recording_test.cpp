// A session played in the X11 window with WRISTSIM_RECORD, replayed by lcdshot @FILE, reaches
// the picture the window shows at its end: every press the device took, in order, with the
// time between, and none it did not (the second press of a double click).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/simulator.h"

namespace e2e {
namespace {

std::vector<BackendCase> X11Program() {
    std::vector<BackendCase> x11;
    for (const BackendCase& b : Programs())
        if (std::string(b.name) == "X11") x11.push_back(b);
    return x11;
}

class Recording : public SimulatorFixture, public testing::WithParamInterface<BackendCase> {
protected:
    const BackendCase& Backend() const override { return m_recording; }
    Image Replayed() {
        Child::Options o;
        o.argv = {GetParam().lcdshot, "@" + m_file, "--window", "-o", m_dir.File("replay.ppm")};
        o.stderrPath = m_dir.File("lcdshot.err");
        const int status = RunToEnd(o);
        EXPECT_EQ(status, 0) << ReadFile(o.stderrPath) << "\nthe session:\n" << ReadFile(m_file);
        return ReadPpm(m_dir.File("replay.ppm"));
    }

    TempDir m_dir;
    std::string m_file = m_dir.File("session.args");

private:
    BackendCase WithRecord() const {
        BackendCase b = GetParam();
        b.recordTo = m_file.c_str();
        return b;
    }
    BackendCase m_recording = WithRecord();
};

TEST_P(Recording, AReplayedSessionReachesTheWindowsLastPicture) {
    const auto pause = std::chrono::milliseconds(600);                 // no double click
    desk->ClickAll({sim->ToScreen(kUpMark), sim->ToScreen(kUpMark)});  // a double click: +5
    std::this_thread::sleep_for(pause);
    sim->Click(kRightMark);
    sim->Click(kUpperSideButton);
    sim->Click(kScreenArea);
    ASSERT_TRUE(HasShape(*sim, ZoomedShape()));
    std::this_thread::sleep_for(pause);
    sim->Click({300, 200});  // back to the device
    ASSERT_TRUE(HasShape(*sim, Outline()));
    std::this_thread::sleep_for(pause);
    sim->Click(kDownMark);
    sim->Click(kScreenArea);
    ASSERT_TRUE(HasShape(*sim, ZoomedShape()));

    EXPECT_TRUE(ShowsWindow(*sim, Replayed(), ZoomedShape(), "the replayed session"))
        << ReadFile(m_file);
    EndWithEscape();
    const std::string session = ReadFile(m_file);
    EXPECT_EQ(session.substr(session.rfind("\n--") + 1, 7), "--wait ") << session;
    EXPECT_EQ(session.find("--key up\n--wait"), session.rfind("--key up\n--wait"))
        << "the double click's second press is not the device's: " << session;
}

INSTANTIATE_TEST_SUITE_P(Programs, Recording, testing::ValuesIn(X11Program()), BackendName());

}  // namespace
}  // namespace e2e
