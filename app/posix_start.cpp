#include "app/posix_start.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

void OpenClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        // The lowest free number: fd itself, as those below it are open.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened >= 0) close(opened);
    }
}

// A handler rather than SIG_IGN, which the programs this one starts would inherit. It keeps
// a disposition someone else chose (SIG_IGN from the shell, say).
void IgnoreSigpipe() {
    struct sigaction old {};
    if (sigaction(SIGPIPE, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) return;
    struct sigaction quiet {};
    quiet.sa_handler = [](int) {};
    sigemptyset(&quiet.sa_mask);
    quiet.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &quiet, nullptr);
}

}  // namespace

void PrepareProcess() {
    OpenClosedStandardDescriptors();
    IgnoreSigpipe();
}
