// The POSIX help opener's parts (system_posix.cpp). There is no help engine here, so the
// opener hands the file to the desktop's opener, xdg-open, as a file URI whose fragment
// carries the context ("file:///dir/wristsim.HLP#0x20066"): one argv element, started with
// posix_spawn, never through a shell, so no path can change the command.
//
// The opener fails, and the caller shows its message, when the file is absent or not a
// regular file, or when the viewer cannot be started. A started viewer is not waited for (it
// may keep running as long as its window is open); finished ones are reaped at the next help
// request, so the UI never blocks on it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

// "file://" + the path with every byte outside [A-Za-z0-9/._~-] percent-encoded, "#0x" + the
// context in hex.
std::string HelpUri(const std::string& path, uint32_t context);

// The viewer program the opener starts (searched in PATH): "xdg-open", or another for tests.
void SetHelpViewerForTesting(const char* program);  // copied; nullptr restores "xdg-open"
// Starts program with the one argument; its pid, or -1 when it cannot be started.
pid_t SpawnViewer(const char* program, const std::string& argument);
