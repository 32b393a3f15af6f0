// The program under test on the fake shell, and what its frames are held against: the
// device's outline from its region resource and lcdshot's pictures of the window.
//
//   FakeShell shell(options);
//   Program program(shell);
//   ASSERT_TRUE(shell.WaitForFrames(1)) << program.Stderr();
//   EXPECT_TRUE(IsTheDevice(shell.Frame(0), 2, Lcdshot(2)));
//   EXPECT_TRUE(program.EndsOnClose(shell));
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/image.h"
#include "tests/support/process.h"
#include "tests/wayland/fake_shell.h"

constexpr int kDeviceWidth = 575, kDeviceHeight = 340;

// The device's outline in its window's pixels; a failure when the resource cannot be read.
const xdesk::PixelSet& Outline();

// What lcdshot draws of the window at a scale after presses at window points; empty, with a
// failure, when it cannot (a missing picture never passes).
xdesk::Image Lcdshot(int scale, const std::vector<xdesk::Point>& clicks = {});

// The buffer is lcdshot's picture `want`, opaque inside the outline (each of the outline's
// pixels a block x block square) and 0, alpha and all, outside it; the first differing pixel
// in the message.
testing::AssertionResult IsTheDevice(const ShellFrame& frame, int block, const xdesk::Image& want);

// wristsim with WRISTSIM_BACKEND=wayland on the shell; stopped, if still running, when it goes.
class Program {
public:
    explicit Program(const FakeShell& shell);
    std::string Stderr() const;
    // Asked to close by the shell, it ends with status 0, its sanitizers silent.
    testing::AssertionResult EndsOnClose(FakeShell& shell);

private:
    xdesk::TempDir m_dir;
    xdesk::Child m_child;
};
