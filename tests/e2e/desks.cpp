/*
 * Supplies the desk a test asks for, with or without a window manager, and starts and ends a
 * simulator on it.
 */
#include "tests/e2e/desks.h"

namespace e2e {

namespace {

std::unique_ptr<Desk> g_bare;
std::string g_bareError;

class BareDeskEnvironment : public testing::Environment {
public:
    // Ends the desk when the test run ends, ahead of static destruction.
    void TearDown() override { g_bare.reset(); }
};
testing::Environment* const g_environment =
    testing::AddGlobalTestEnvironment(new BareDeskEnvironment);

}  // namespace

void PrintTo(const DeskKind& kind, std::ostream* os) {
    *os << kind.name;
}

std::string DeskName(const testing::TestParamInfo<DeskKind>& info) {
    return info.param.name;
}

Desk* SharedBareDesk(std::string* error) {
    // A failed start is remembered, so later tests get the same error without another attempt.
    if (!g_bare && g_bareError.empty()) {
        g_bare = std::make_unique<Desk>();
        g_bareError = g_bare->StartBare();
        if (!g_bareError.empty()) g_bare.reset();
    }
    *error = g_bareError;
    return g_bare.get();
}

void OnADesk::StartOn(const DeskKind& kind) {
    std::string error;
    desk = kind.windowManager ? SharedDesk(&error) : SharedBareDesk(&error);
    ASSERT_TRUE(desk) << error;
    sim = std::make_unique<Simulator>(*desk);
    ASSERT_TRUE(sim->WaitForWindow());
    ASSERT_TRUE(ShowsLcd(*sim, PredictedLcd({}), "start screen"));
}

void OnADesk::EndWithEscape() {
    ASSERT_TRUE(HasFocus(*desk, sim->Window()));
    ASSERT_TRUE(desk->Key("Escape"));
    ASSERT_TRUE(sim->WaitForExit());
    EXPECT_TRUE(sim->EndedCleanly());
}

void OnADesk::TearDown() {
    sim.reset();
    // The desk outlives the test, so a button left down would carry over into the next one.
    if (desk) desk->Button(false);
}

}  // namespace e2e
