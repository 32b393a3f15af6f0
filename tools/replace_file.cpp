#include "tools/replace_file.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>  // MoveFileEx: rename() there does not replace a file
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <random>

#include "tools/signal_cleanup.h"

namespace {

#ifdef _WIN32
// Windows has no symbolic links a user makes without privilege; exclusive creation suffices.
int CreateExclusive(const std::string& path) {
    // Binary mode keeps newline bytes in the picture data from being expanded.
    return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
bool SyncToDisk(FILE* f) {
    return _commit(_fileno(f)) == 0;
}
bool ReplaceWith(const std::string& temp, const std::string& target) {
    if (MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    // MoveFileExA does not report through errno, which is where Commit looks for the reason.
    errno = EACCES;
    return false;
}
constexpr char kSeparators[] = "/\\";
#else
int CreateExclusive(const std::string& path) {
    // O_EXCL makes creation fail if the name exists in any form; the umask narrows the mode 0666
    // as for an ordinary new file.
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}
bool SyncToDisk(FILE* f) {
    return fsync(fileno(f)) == 0;
}
bool ReplaceWith(const std::string& temp, const std::string& target) {
    return std::rename(temp.c_str(), target.c_str()) == 0;
}
constexpr char kSeparators[] = "/";
#endif

// The directory part of a path, "." for a bare name.
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of(kSeparators);
    if (slash == std::string::npos) return ".";
    // "out/a.png" gives "out"; "/a.png" gives "/", as cutting at 0 would leave an empty name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string RandomName() {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device source;
    std::string name = ".partial-";
    for (int i = 0; i < 12; ++i)
        name += kChars[source() % (sizeof kChars - 1)];
    return name;
}

}  // namespace

FileReplacement::~FileReplacement() {
    Discard();
}

void FileReplacement::Discard() {
    if (m_stream) std::fclose(m_stream);
    m_stream = nullptr;
    if (m_temp.empty()) return;
    SignalsHeld held;
    std::remove(m_temp.c_str());
    UnregisterPartialFile(m_temp.c_str());
    m_temp.clear();
}

bool FileReplacement::Open(const std::string& target, std::string* error) {
    Discard();
    m_target = target;
    const std::string dir = DirectoryOf(target);
    // A name taken by someone else (a file, a planted link) is passed over, never reused.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = dir + "/" + RandomName();
        // A signal that ends the program from here on removes the file first.
        SignalsHeld held;
        const int fd = CreateExclusive(temp);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            *error = std::strerror(errno);
            return false;
        }
        m_temp = temp;
        if (!RegisterPartialFile(m_temp.c_str())) {
            *error = "the temporary file's name is too long to be removed on a signal";
            close(fd);
            Discard();
            return false;
        }
        m_stream = fdopen(fd, "wb");
        if (!m_stream) {
            *error = std::strerror(errno);
            close(fd);
            Discard();
            return false;
        }
        return true;
    }
    *error = "no free name for a temporary file in " + dir;
    return false;
}

bool FileReplacement::Commit(std::string* error) {
    if (!m_stream) {
        *error = "nothing to write";
        return false;
    }
    // Every step's failure is the disk's (full, gone, read-only): reported by its errno.
    bool ok = std::fflush(m_stream) == 0 && SyncToDisk(m_stream);
    int saved = errno;
    FILE* stream = m_stream;
    m_stream = nullptr;
    if (std::fclose(stream) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok) {
        SignalsHeld held;
        ok = ReplaceWith(m_temp, m_target);
        if (ok)
            UnregisterPartialFile(m_temp.c_str());
        else
            saved = errno;
    }
    if (!ok) {
        *error = std::strerror(saved);
        Discard();
        return false;
    }
    m_temp.clear();
    return true;
}
