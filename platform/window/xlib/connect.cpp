#include "platform/window/xlib/connect.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace xlib {

namespace {

volatile sig_atomic_t g_connection = -1;
volatile sig_atomic_t g_late = 0;

// Async-signal-safe: the socket is shut, not closed, so that its number stays Xlib's.
void OnDeadline(int) {
    g_late = 1;
    if (g_connection >= 0) shutdown(g_connection, SHUT_RDWR);
}

// The number the next descriptor will have: the socket Xlib makes first, on this thread
// (the lowest free one, whichever descriptors are closed).
int NextDescriptor() {
    const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) close(fd);
    return fd;
}

// Xlib writes the server's reason for a refusal to stderr itself, in lines of its own: stderr
// goes into a pipe meanwhile (not blocking: what does not fit is dropped), and is read after.
class StderrCapture {
public:
    StderrCapture() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
        m_read = fds[0];
        m_saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (m_saved < 0 || dup2(fds[1], STDERR_FILENO) < 0) {
            if (m_saved >= 0) close(m_saved);
            m_saved = -1;
        }
        close(fds[1]);
    }
    ~StderrCapture() { End(); }
    std::string End() {
        if (m_saved >= 0) {
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
            m_saved = -1;
        }
        std::string text;
        char buffer[512];
        for (ssize_t n; m_read >= 0 && (n = read(m_read, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        if (m_read >= 0) close(m_read);
        m_read = -1;
        return text;
    }

private:
    int m_read = -1, m_saved = -1;
};

// The first line of what Xlib said, less its blanks.
std::string FirstLine(const std::string& text) {
    const size_t start = text.find_first_not_of(" \r\n\t");
    if (start == std::string::npos) return "";
    const size_t end = text.find_first_of("\r\n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

Display* OpenDisplay(const char* name, std::string* why) {
    struct sigaction deadline {
    }, previous{};
    deadline.sa_handler = OnDeadline;
    sigemptyset(&deadline.sa_mask);
    // No SA_RESTART: a connect() still under way is interrupted too.
    const bool armed = sigaction(SIGALRM, &deadline, &previous) == 0;
    StderrCapture capture;
    g_late = 0;
    g_connection = NextDescriptor();
    if (armed) alarm(kConnectSeconds);
    Display* display = XOpenDisplay(name);
    if (armed) alarm(0);
    g_connection = -1;
    if (armed) sigaction(SIGALRM, &previous, nullptr);
    const std::string said = FirstLine(capture.End());
    if (display) {
        if (!said.empty()) {
            // Whatever Xlib said of a connection that is made after all goes where it was meant.
            const std::string line = said + "\n";
            (void)!write(STDERR_FILENO, line.data(), line.size());
        }
        return display;
    }
    if (why) {
        if (g_late)
            *why = "it does not answer";
        else if (said.find("Maximum number of clients") != std::string::npos)
            *why = "too many clients";
        else if (!said.empty())
            *why = "the server refused it: " + said;
        else
            why->clear();
    }
    return nullptr;
}

}  // namespace xlib
