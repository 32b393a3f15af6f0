#include "tools/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>  // GetFileType: what a handle is, which _stat cannot tell of every name
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

namespace {

// Why a file of this mode is not read, or nullptr for a regular file.
const char* RefusedKind(unsigned mode) {
    switch (mode & S_IFMT) {
        case S_IFREG:
            return nullptr;
        case S_IFDIR:
            return "it is a directory";
        case S_IFCHR:
#ifdef S_IFBLK
        case S_IFBLK:
#endif
            return "it is a device, not a file";
#ifdef S_IFIFO
        case S_IFIFO:
            return "it is a FIFO (a named pipe), not a file";
#endif
#ifdef S_IFSOCK
        case S_IFSOCK:
            return "it is a socket, not a file";
#endif
        default:
            return "it is not a regular file";
    }
}

#ifdef _WIN32
FILE* OpenChecked(const std::string& path, std::string* error) {
    struct _stat64 st;
    if (_stat64(path.c_str(), &st) != 0) {
        *error = std::strerror(errno);
        return nullptr;
    }
    if (const char* kind = RefusedKind(st.st_mode)) {
        *error = kind;
        return nullptr;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *error = std::strerror(errno);
        return nullptr;
    }
    // A console, a port or a pipe can stand behind a name that looked like a file.
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)))) != FILE_TYPE_DISK) {
        std::fclose(f);
        *error = "it is a device, not a file";
        return nullptr;
    }
    return f;
}
#else
FILE* OpenChecked(const std::string& path, std::string* error) {
    struct stat named, opened;
    if (stat(path.c_str(), &named) != 0) {
        *error = std::strerror(errno);
        return nullptr;
    }
    if (const char* kind = RefusedKind(named.st_mode)) {
        *error = kind;
        return nullptr;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = std::strerror(errno);
        return nullptr;
    }
    const char* refused = nullptr;
    if (fstat(fd, &opened) != 0)
        refused = std::strerror(errno);
    else if ((refused = RefusedKind(opened.st_mode)) == nullptr &&
             (opened.st_dev != named.st_dev || opened.st_ino != named.st_ino))
        refused = "it was replaced while it was opened";
    if (!refused) {
        // A regular file reads the same either way; stdio expects reads that block.
        const int flags = fcntl(fd, F_GETFL);
        FILE* f = flags != -1 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1 ? fdopen(fd, "rb")
                                                                               : nullptr;
        if (f) return f;
        refused = std::strerror(errno);
    }
    *error = refused;
    close(fd);
    return nullptr;
}
#endif

}  // namespace

FILE* OpenRegularFile(const std::string& path, std::string* error) {
    return OpenChecked(path, error);
}
