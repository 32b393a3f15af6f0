#include "tests/e2e/xdesktops.h"

namespace e2e {

namespace {

const std::vector<std::string> kPicom = {
    // No user's configuration; XRender, as Xvfb has no GL to speak of; shadows on.
    "picom", "--config", "/dev/null", "--backend", "xrender", "--shadow"};

}  // namespace

void PrintTo(const Session& s, std::ostream* os) {
    *os << s.name;
}

const std::vector<Session>& Sessions() {
    static const std::vector<Session> sessions = {
        {"OpenboxPicom", {}, true, true},
        // No vertical blank to wait for on Xvfb: xfwm4 would never paint. Its settings come
        // from xfconf's daemon, which a session bus of its own starts.
        {"Xfwm4",
         {"dbus-run-session", "--", "xfwm4", "--compositor=on", "--vblank=off",
          "--sm-client-disable"}},
        // GNOME's window manager on X11 wants a session bus of its own.
        {"Mutter", {"dbus-run-session", "--", "mutter", "--x11", "--replace", "--sm-disable"}},
        {"Icewm", {"icewm"}, false, true},
        {"OpenboxOwnerThatCompositesNothing", {}, false, true, true},
    };
    return sessions;
}

std::string StartSession(Desk& desk, const Session& session) {
    std::string error = session.windowManager.empty() ? desk.Start() : desk.StartBare();
    if (error.empty() && !session.windowManager.empty())
        error = desk.AddSession(session.windowManager);
    if (error.empty() && session.picom) error = desk.AddCompositor(kPicom);
    if (error.empty() && session.fakeOwner) desk.OwnCompositingSelection(true);
    return error;
}

void ToggleCompositor(Desk& desk, const Session& session) {
    if (session.fakeOwner)
        desk.OwnCompositingSelection(!desk.OwnsCompositingSelection());
    else if (desk.CompositorRunning())
        desk.StopCompositor();
    else
        EXPECT_EQ(desk.AddCompositor(kPicom), "");
}

std::vector<BackendCase> XPrograms() {
    std::vector<BackendCase> programs;
    for (const BackendCase& b : Backends())
        if (b.windowManager && !b.launcher) programs.push_back(b);
    return programs;
}

std::vector<BackendCase> XProgramsAndStopwatch() {
    std::vector<BackendCase> programs = XPrograms();
    BackendCase stopwatch = StopwatchOf(programs.front());
    stopwatch.name = "Stopwatch";
    programs.push_back(stopwatch);
    return programs;
}

}  // namespace e2e
