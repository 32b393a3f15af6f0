/*
 * Runs a shared library from a throwaway copy, hands out the g_lcdApp found in it and notices by
 * polling when the file is replaced. Load and Changed share two stamps filled by Look: m_seen is
 * the file at the last look, m_loaded the one last loaded or reported. A caller loads once, then
 * polls Changed and calls Load again when it returns true.
 */
#include "app/live_library.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The file copied to a new private name in the temporary folder, which the caller unlinks.
bool CopyToPrivate(const std::string& path, std::string* copy, std::string* error) {
    const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        *error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/wristsim-live-XXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    // mkstemp writes the final name over the X's, so it needs a writable, terminated buffer.
    buffer.push_back('\0');
    const int out = mkstemp(buffer.data());
    if (out < 0) {
        *error = std::string("cannot copy the library: ") + std::strerror(errno);
        close(in);
        return false;
    }
    *copy = buffer.data();
    char block[65536];
    ssize_t n = 0;
    bool ok = true;
    while (ok && (n = read(in, block, sizeof block)) > 0)
        ok = write(out, block, n) == n;
    ok = ok && n == 0;
    if (!ok) *error = std::string("cannot copy the library: ") + std::strerror(errno);
    close(in);
    if (close(out) != 0) ok = false;
    if (!ok) unlink(copy->c_str());
    return ok;
}

// dlerror's text on one line, naming the library rather than its private copy.
std::string OneLine(const char* text, const std::string& copy) {
    std::string line = text ? text : "unknown error";
    // "/tmp/wristsim-live-Ab12Cd: file too short" becomes "file too short".
    for (size_t at = line.find(copy + ": "); at != std::string::npos; at = line.find(copy + ": "))
        line.erase(at, copy.size() + 2);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

}  // namespace

LiveLibrary::~LiveLibrary() {
    if (m_handle) dlclose(m_handle);
}

LiveLibrary::Stamp LiveLibrary::Look() const {
    struct stat st {};
    Stamp s;
    if (stat(m_path.c_str(), &st) != 0) return s;
    s = {true, st.st_dev, st.st_ino, st.st_size,
         static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
    return s;
}

// With a new file in place, the first look differs from m_seen and gives false, the second matches
// and gives true, the third equals m_loaded and gives false. A missing file never counts as a
// change.
bool LiveLibrary::Changed() {
    const Stamp now = Look();
    const bool steady = now == m_seen;
    m_seen = now;
    if (!steady || !now.exists || now == m_loaded) return false;
    // Looked at once, loaded or not: a broken file is not tried again until it changes.
    m_loaded = now;
    return true;
}

bool LiveLibrary::Load(std::string* error) {
    // Taken before the copy, so that a file replaced during copying differs from the stamp and
    // Changed still reports it.
    const Stamp stamp = Look();
    std::string copy;
    if (!CopyToPrivate(m_path, &copy, error)) return false;
    void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    unlink(copy.c_str());  // mapped while loaded; gone from the folder at once
    if (!handle) {
        *error = m_path + " does not load: " + OneLine(dlerror(), copy);
        return false;
    }
    const auto* app = static_cast<const LcdApp*>(dlsym(handle, "g_lcdApp"));
    if (!app) {
        dlclose(handle);
        *error = m_path + " has no g_lcdApp (the application's `const LcdApp g_lcdApp`)";
        return false;
    }
    // Pointers into the old library, an earlier App() included, must not be used after this.
    if (m_handle) dlclose(m_handle);
    m_handle = handle;
    m_app = app;
    m_loaded = m_seen = stamp;
    return true;
}
