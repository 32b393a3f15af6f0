/*
 * Turns a desk's folder and settings into a command line and environment for sway, without
 * starting it. The files are made as the current user and handed over only when that user is root.
 * The caller can use *sway and *user only when the returned string is empty.
 */
#include "tests/support/sway_user.h"

#include <sys/stat.h>
#include <unistd.h>

namespace xdesk {

namespace {

// nobody: a user with an account, which Xwayland needs to let its own user in (it names users
// by account), and one that owns nothing of the machine's.
constexpr uid_t kNobody = 65534;

}  // namespace

std::string PrepareSway(const TempDir& folder, const SwayStart& start, Child::Options* sway,
                        uid_t* user) {
    const std::string home = folder.File("home"), config = folder.File("sway.config");
    if (mkdir(home.c_str(), 0700) != 0) return "cannot make " + home;
    if (!WriteFile(config, start.config)) return "cannot write " + config;
    sway->argv = {"sway", "-c", config};
    uid_t uid = geteuid();
    if (uid == 0) {
        uid = kNobody;
        // Mode 0711 lets the other user pass through the folder to names it knows, without listing
        // it; the configuration stays root's and is merely readable.
        if (chmod(folder.Path().c_str(), 0711) != 0 || chmod(config.c_str(), 0644) != 0 ||
            chown(start.runtime.c_str(), uid, uid) != 0 || chown(home.c_str(), uid, uid) != 0)
            return "cannot give the desk's folders to uid " + std::to_string(uid);
        const std::string id = std::to_string(uid);
        // setpriv changes the ids and then executes sway in the same process, so the child's pid
        // is sway's own.
        sway->argv.insert(sway->argv.begin(),
                          {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"});
    }
    sway->env = start.env;
    sway->env.Set("DISPLAY", start.outerDisplay)
        .Set("XDG_RUNTIME_DIR", start.runtime)
        .Set("HOME", home)
        .Set("WLR_BACKENDS", "x11")
        .Set("WLR_RENDERER", "pixman")
        .Set("WLR_X11_OUTPUTS", "1")
        .Unset("XDG_CONFIG_HOME")
        .Unset("WAYLAND_DISPLAY")
        .Unset("WAYLAND_SOCKET")
        .Unset("SWAYSOCK");
    sway->stderrPath = folder.File("sway.stderr");
    if (user) *user = uid;
    return "";
}

}  // namespace xdesk
