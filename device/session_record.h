// A session played in the window, written as lcdshot arguments so that NAME-lcdshot @FILE
// replays it to the window's last picture (WRISTSIM_RECORD=FILE NAME).
//
// SessionRecordStart opens FILE (replacing it) and starts the clock; until then, and in
// lcdshot, which never starts it, every call here does nothing. Each press the device takes
// is one line: `--key NAME` for a key, `--click X,Y` (window coordinates) for the screen and
// the enlarged view, each after `--wait MS`, the time since the window started or since the
// press before. SessionRecordEnd writes the time since the last press as a final wait, so
// that ticks run as long as they ran in the window, and closes FILE. Every line is flushed
// as it is written: a session cut short keeps what it had.
#pragma once

#include <string>

#include "platform/gdi/types.h"

// False, with a one-line reason, when FILE cannot be written; nothing is recorded then.
bool SessionRecordStart(const std::string& path, const std::string& application,
                        std::string* error);
// From the window's start: its first picture is the one the replay starts from.
void SessionRecordWindowStarted();
void SessionRecordKey(const char* name);
void SessionRecordClick(CPoint inWindow);
void SessionRecordEnd();
