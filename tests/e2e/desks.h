// The simulator on either desk: with the window manager (the shared desk of simulator.h) and
// bare (the X server alone: nobody moves, focuses or decorates windows but the programs
// themselves). Tests of behaviour that the window manager could change run on both.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "tests/e2e/simulator.h"

namespace e2e {

struct DeskKind {
    const char* name;
    bool windowManager;
};
// Names the case in test listings (and the ctest names made from them).
void PrintTo(const DeskKind& kind, std::ostream* os);
constexpr DeskKind kWithWindowManager{"Openbox", true};
constexpr DeskKind kBare{"Bare", false};

// The bare desk shared by the tests of one test program: started at first use, ended at exit.
Desk* SharedBareDesk(std::string* error);

// A simulator freshly started on a desk of the given kind, showing its start screen.
class OnADesk : public testing::Test {
protected:
    void StartOn(const DeskKind& kind);
    void TearDown() override;
    // Ends the simulator with Escape, which needs the keyboard, and checks that it went
    // cleanly.
    void EndWithEscape();

    Desk* desk = nullptr;
    std::unique_ptr<Simulator> sim;
};

// The same, on the desk of the parameter.
class OnEachDesk : public OnADesk, public testing::WithParamInterface<DeskKind> {
protected:
    void SetUp() override { StartOn(GetParam()); }
};

// A name for the instantiation's cases: the desk's.
std::string DeskName(const testing::TestParamInfo<DeskKind>& info);

}  // namespace e2e
