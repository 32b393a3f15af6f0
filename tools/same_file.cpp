/*
 * Turns each name into a key and compares the two keys. KeyOf tries the name itself first, then
 * its parent directory, then plain text, and stops at the first that works. Identity asks the
 * system for the numbers, in one version for Windows and one for POSIX. Nothing is cached, so an
 * answer describes the file system only as it was during the call.
 */
#include "tools/same_file.h"

#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>  // a file's volume and index: _stat has no inode there
#endif

#include <cctype>
#include <cstdint>
#include <filesystem>

namespace {

// Keys of different kinds are never equal: a directory itself and a free name inside it carry the
// same device and index, and kind tells them apart.
struct FileKey {
    enum Kind { File, FreeName, Path } kind = Path;
    uint64_t device = 0, index = 0;  // File, FreeName: the file's or its directory's
    std::string name;                // FreeName: the last part; Path: the normalised path

    bool operator==(const FileKey& o) const {
        return kind == o.kind && device == o.device && index == o.index && name == o.name;
    }
};

#ifdef _WIN32
bool Identity(const std::string& path, bool follow, uint64_t* device, uint64_t* index) {
    // Without FILE_FLAG_BACKUP_SEMANTICS a directory cannot be opened, and KeyOf needs the
    // identity of directories too.
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!known) return false;
    *device = info.dwVolumeSerialNumber;
    *index = uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
    return true;
}

// Names differing only in case are one on Windows' file systems.
std::string Folded(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
#else
bool Identity(const std::string& path, bool follow, uint64_t* device, uint64_t* index) {
    struct stat st;
    if ((follow ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) return false;
    *device = static_cast<uint64_t>(st.st_dev);
    *index = static_cast<uint64_t>(st.st_ino);
    return true;
}

std::string Folded(std::string s) {
    return s;
}
#endif

FileKey KeyOf(const std::string& name, FileUse use) {
    namespace fs = std::filesystem;
    FileKey key;
    // Identity sets its outputs only on success, so a key that ends as Path keeps zeros there and
    // is compared by its name alone.
    if (Identity(name, use == FileUse::Read, &key.device, &key.index)) {
        key.kind = FileKey::File;
        return key;
    }
    const fs::path path(name);
    // A bare "x" has no parent path; taking "." gives it the same key as "./x".
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (Identity(dir.string(), true, &key.device, &key.index)) {
        key.kind = FileKey::FreeName;
        key.name = Folded(path.filename().string());
        return key;
    }
    std::error_code ignored;  // without a working directory the name is taken as it is
    const fs::path absolute = fs::absolute(path, ignored);
    // Normalising works on the text alone: "/no/a/../x" becomes "/no/x" though neither directory
    // exists.
    key.name = Folded((absolute.empty() ? path : absolute).lexically_normal().string());
    return key;
}

}  // namespace

bool NameTheSameFile(const std::string& a, FileUse aUse, const std::string& b, FileUse bUse) {
    return KeyOf(a, aUse) == KeyOf(b, bUse);
}
