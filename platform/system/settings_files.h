// Where an application's settings live and how one of them is written whole, in plain types:
// one piece per platform (settings_posix.cpp, settings_win32.cpp, settings_web.cpp).
//
//   Linux      $XDG_DATA_HOME/wristsim/<app>/, else $HOME/.local/share/wristsim/<app>/
//   Windows    %APPDATA%\wristsim\<app>
//   the page   localStorage, under "wristsim/<app>/"
//
// A file is replaced by writing a new one beside it, flushing it to the disk and renaming it
// over the old, so that whatever stops the program leaves the old bytes or the new ones. The
// folder and the names are the caller's: names are plain file names, never paths.
#pragma once

#include <cstddef>
#include <string>

// The application's folder; empty when none can be had (no home, no APPDATA).
std::string SettingsFolderFor(const std::string& app);
// Creates the folder and its parents as needed; false when the file is not replaced.
bool ReplaceSettingFile(const std::string& folder, const std::string& name,
                        const std::string& bytes);
// False when there is no such file or it is larger than maxBytes.
bool ReadSettingFile(const std::string& folder, const std::string& name, size_t maxBytes,
                     std::string* bytes);
