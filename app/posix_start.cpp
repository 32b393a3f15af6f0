#include "app/posix_start.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/window/xlib/sigpipe.h"

namespace {

void OpenClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        // The lowest free number: fd itself, as those below it are open.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened >= 0) close(opened);
    }
}

}  // namespace

void PrepareProcess() {
    OpenClosedStandardDescriptors();
    xlib::QuietSigpipe();
}
