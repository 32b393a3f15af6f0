// Settings files on POSIX: the XDG data folder, and replacement by rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/system/settings_files.h"

namespace {

// Makes every missing folder of the path; true when the whole path is a folder.
bool MakeFolders(const std::string& path) {
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string SettingsFolderFor(const std::string& app) {
    const char* data = std::getenv("XDG_DATA_HOME");
    // The XDG rule: a relative path there is to be ignored.
    if (data && data[0] == '/') return std::string(data) + "/wristsim/" + app;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/wristsim/" + app;
    return std::string();
}

bool ReplaceSettingFile(const std::string& folder, const std::string& name,
                        const std::string& bytes) {
    if (folder.empty() || !MakeFolders(folder)) return false;
    const std::string path = folder + "/" + name;
    // A name of our own beside the file, made exclusively and never through a link; keys do
    // not start with '.', so it is never a key's file.
    std::string temp = folder + "/." + name + ".XXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    if (close(fd) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

bool ReadSettingFile(const std::string& folder, const std::string& name, size_t maxBytes,
                     std::string* bytes) {
    if (folder.empty()) return false;
    const int fd = open((folder + "/" + name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    std::string read;
    char buffer[4096];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        read.append(buffer, static_cast<size_t>(n));
        if (read.size() > maxBytes) {
            ok = false;
            break;
        }
    }
    close(fd);
    if (ok) bytes->swap(read);
    return ok;
}
