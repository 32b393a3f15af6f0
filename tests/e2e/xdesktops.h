// The X desktops of the suite's desktop rows: a window manager, with or without a compositor,
// on a desk of its own, and the X programs run under each.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/simulator.h"

namespace e2e {

struct Session {
    const char* name;
    std::vector<std::string> windowManager;  // empty: openbox, as Desk::Start runs it
    // picom, with shadows, beside the window manager from the start.
    bool picom = false;
    // The case starts or stops a compositor while the program runs (ToggleCompositor).
    bool compositor = false;
    // The desk owns the compositing selection and composites nothing: what KWin is to the
    // program where its compositing is suspended or it has no OpenGL; toggled instead of
    // picom.
    bool fakeOwner = false;
};
void PrintTo(const Session& s, std::ostream* os);

const std::vector<Session>& Sessions();
// An empty string once the desk is up, with its compositor where it has one.
std::string StartSession(Desk& desk, const Session& session);
// picom stopped where it runs, started where it does not, the desk waiting for the
// selection; or the fake owner's selection given up or taken again.
void ToggleCompositor(Desk& desk, const Session& session);

// The X programs: the X11 and SDL programs; and with them the kit's stopwatch in the X11
// back end, for the cases of its start (its own box and keys are the ticking case's).
std::vector<BackendCase> XPrograms();
std::vector<BackendCase> XProgramsAndStopwatch();

}  // namespace e2e
