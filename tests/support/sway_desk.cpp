/*
 * Brings up sway inside a bare outer desk and gets hold of the Xwayland that sway starts. Start
 * goes through steps that each need the one before: the outer server, the folders, sway, the
 * display name that a shell under sway writes to a file, access for root, and last the connection
 * that ClientOf and Origin read through. A step that fails returns its message at once and leaves
 * what already runs to the destructor.
 */
#include "tests/support/sway_desk.h"

#include "tests/support/own_errors.h"
#include "tests/support/sway_user.h"
#include "tests/support/x_windows.h"

// After the desk's header: the X headers define None, Bool and Status, which would break it.
#include <X11/Xlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace xdesk {

namespace {

// The name goes to a .part file that is then renamed, so whoever polls the final file finds either
// nothing or the whole name.
std::string Config(const std::string& displayFile) {
    return "xwayland force\n"
           "output * resolution 1024x768 position 0 0 bg #204060 solid_color\n"
           "default_border none\n"
           "default_floating_border none\n"
           "focus_follows_mouse no\n"
           "exec sh -c 'echo $DISPLAY > " +
           displayFile + ".part && mv " + displayFile + ".part " + displayFile + "'\n";
}

}  // namespace

SwayDesk::~SwayDesk() {
    if (m_inner) {
        XCloseDisplay(m_inner);
        DisownErrorsOf(m_inner);
    }
    m_sway.Stop();
}

std::string SwayDesk::Start() {
    std::string error = m_outer.StartBare();
    if (!error.empty()) return error;
    m_dir = std::make_unique<TempDir>();
    // Sway's user writes the display's name in its runtime directory.
    SwayStart start;
    start.runtime = m_dir->File("run");
    if (m_dir->Path().empty() || mkdir(start.runtime.c_str(), 0700) != 0)
        return "no runtime directory for sway";
    const std::string display = start.runtime + "/display";
    start.config = Config(display);
    start.outerDisplay = m_outer.DisplayName();
    Child::Options o;
    error = PrepareSway(*m_dir, start, &o, &m_user);
    if (!error.empty()) return error;
    m_sway = Child(o);
    // Stops early when sway dies. The result is not needed: the check for an empty name below
    // covers both a dead sway and a passed deadline.
    WaitUntil([&] { return !m_sway.Running() || !ReadFile(display).empty(); });
    m_xName = ReadFile(display);
    while (!m_xName.empty() && m_xName.back() == '\n')
        m_xName.pop_back();
    if (m_xName.empty()) return "sway did not start Xwayland: " + ReadFile(o.stderrPath);
    // Has to come before XOpenDisplay, since a root process is let in only by what this does.
    error = AllowRoot();
    if (!error.empty()) return error;
    m_inner = XOpenDisplay(m_xName.c_str());
    if (!m_inner) return "cannot connect to Xwayland at " + m_xName;
    OwnErrorsOf(m_inner);
    return "";
}

// Xwayland lets only sway's user in; that user's child lets root in as well, where sway's user
// is not the tests' own.
std::string SwayDesk::AllowRoot() {
    if (m_user == geteuid()) return "";
    const pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        // The group goes first: after setuid the process no longer has the right to change it.
        // Exit codes 2 and 3 tell a failed change of user from a failed connection in the parent's
        // message.
        if (setgid(m_user) != 0 || setuid(m_user) != 0) _exit(2);
        Display* d = XOpenDisplay(m_xName.c_str());
        if (!d) _exit(3);
        char type[] = "localuser", value[] = "root";
        // The lengths leave out the terminating null: 9 for localuser, 4 for root.
        XServerInterpretedAddress address{static_cast<int>(std::strlen(type)),
                                          static_cast<int>(std::strlen(value)), type, value};
        XHostAddress host{FamilyServerInterpreted, sizeof address,
                          reinterpret_cast<char*>(&address)};
        XAddHost(d, &host);
        // Waits until the server has handled the request, so it has taken effect by the time the
        // parent's waitpid returns.
        XSync(d, False);
        XCloseDisplay(d);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "cannot let root onto Xwayland at " + m_xName + " (" + DescribeStatus(status) + ")";
    return "";
}

unsigned long SwayDesk::ClientOf(int pid) {
    if (!m_inner) return 0;
    for (Window w : ChildrenOf(m_inner, DefaultRootWindow(m_inner)))
        if (PidOf(m_inner, w) == pid && Viewable(m_inner, w)) return w;
    return 0;
}

Point SwayDesk::Origin(unsigned long window) {
    return RootOrigin(m_inner, window);
}

}  // namespace xdesk
