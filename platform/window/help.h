// Help: the file named after the executable and the opener that shows it. There is no help
// engine here, so the opener hands the file to the desktop's opener, xdg-open, as a file URI
// whose fragment carries the context ("file:///dir/wristsim.HLP#0x20066"): one argv element,
// started with posix_spawn, never through a shell, so no path can change the command.
//
// The opener fails, and the caller shows its message, when the file is absent or not a
// regular file, or when the viewer cannot be started. A started viewer is not waited for (it
// may keep running as long as its window is open); finished ones are reaped at the next help
// request, so the UI never blocks on it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

constexpr unsigned HELP_CONTEXT = 0x0001;

// "/a.b/wristsim" -> "/a.b/wristsim.HLP"; "/x/prog.exe" -> "/x/prog.HLP". Only the last path
// component's last dot starts an extension, and not a leading one (".hidden" has none).
std::string HelpFilePathFor(const std::string& exePath);
// "/x/prog.exe" -> "prog".
std::string AppNameFor(const std::string& exePath);
// The running executable's path (/proc/self/exe); empty when it cannot be read.
std::string ExecutablePath();

// "file://" + the path with every byte outside [A-Za-z0-9/._~-] percent-encoded, "#0x" + the
// context in hex.
std::string HelpUri(const std::string& path, uint32_t context);

// Opens help: false when it could not. Tests replace it to see how callers meet a failure.
using HelpOpener = bool (*)(const std::string& helpFile, unsigned command, uint32_t context);
bool OpenHelpWithViewer(const std::string& helpFile, unsigned command, uint32_t context);
void SetHelpOpenerForTesting(HelpOpener opener);  // nullptr restores OpenHelpWithViewer
HelpOpener CurrentHelpOpener();

// The viewer program the opener starts (searched in PATH): "xdg-open", or another for tests.
void SetHelpViewerForTesting(const char* program);  // copied; nullptr restores "xdg-open"
// Starts program with the one argument; its pid, or -1 when it cannot be started.
pid_t SpawnViewer(const char* program, const std::string& argument);
