// NAME-live's application: g_lcdApp of a shared library, loaded from a private copy so that
// the file can be replaced (a rebuild) while the code runs, and the new file loaded beside
// the old even where the linker wrote it in place.
//
// Load gives the library's application or a one-line reason (no file, not a library, no
// g_lcdApp); the library loaded before stays loaded and in use until a Load succeeds. A
// library is unloaded only once another has replaced it. Changed tells a replaced file once
// it has stood still for one look (a file being written is not loaded half done).
#pragma once

#include <sys/types.h>

#include <string>

struct LcdApp;

class LiveLibrary {
public:
    explicit LiveLibrary(std::string path) : m_path(std::move(path)) {}
    ~LiveLibrary();
    LiveLibrary(const LiveLibrary&) = delete;
    LiveLibrary& operator=(const LiveLibrary&) = delete;

    const std::string& Path() const { return m_path; }
    // The application of the library loaded last; nullptr before the first Load succeeds.
    const LcdApp* App() const { return m_app; }
    bool Load(std::string* error);
    // True once after the file changed and then stayed as it was since the look before.
    bool Changed();

private:
    struct Stamp {
        bool exists = false;
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        long long mtimeNs = 0;
        bool operator==(const Stamp& o) const {
            return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
                   mtimeNs == o.mtimeNs;
        }
    };
    Stamp Look() const;

    std::string m_path;
    void* m_handle = nullptr;
    const LcdApp* m_app = nullptr;
    Stamp m_loaded, m_seen;
};
