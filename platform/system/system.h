// What the core asks of the operating system besides windows, in plain types: the running
// program's path and the platform's help engine. One piece per platform supplies them
// (system_posix.cpp, the platform_system library: /proc/self/exe and a desktop viewer; a Windows
// build supplies GetModuleFileName and WinHelp), so that no file of the core includes a
// process or path header of its own.
#pragma once

#include <cstdint>
#include <string>

// The running executable's full path; empty when it cannot be had.
std::string ExecutablePath();

// Opens the help file at the context (command: HELP_CONTEXT, platform/window/help.h); false
// when help could not be started, for the caller to say so.
bool OpenHelpWithViewer(const std::string& helpFile, unsigned command, uint32_t context);
