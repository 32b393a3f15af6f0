// Help: the file named after the executable, and the opener that the application's OnHelp
// asks for it. The platform's opener (platform/system/system.h) is the default; tests put
// their own in its place to see how callers meet a failure.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system/system.h"

constexpr unsigned HELP_CONTEXT = 0x0001;

// "/a.b/wristsim" -> "/a.b/wristsim.HLP"; "/x/prog.exe" -> "/x/prog.HLP". Only the last path
// component's last dot starts an extension, and not a leading one (".hidden" has none).
std::string HelpFilePathFor(const std::string& exePath);
// "/x/prog.exe" -> "prog".
std::string AppNameFor(const std::string& exePath);

// Opens help: false when it could not.
using HelpOpener = bool (*)(const std::string& helpFile, unsigned command, uint32_t context);
void SetHelpOpenerForTesting(HelpOpener opener);  // nullptr restores OpenHelpWithViewer
HelpOpener CurrentHelpOpener();
