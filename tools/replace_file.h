// A file that replaces its target whole or not at all.
//
// Open creates a new, empty temporary file in the target's directory: under a random name of
// fixed length (so a target name up to the file system's limit works), exclusively and without
// following a symbolic link (O_CREAT | O_EXCL | O_NOFOLLOW), so no one can have prepared that
// name to redirect or read the write. Its permissions are those any new file gets (0666 less
// the umask). Commit flushes it to the disk and renames it over the target; if the target is a
// symbolic link, the link is replaced, never what it points to. Until Commit succeeds the
// target is as it was; a replacement that is not committed, or whose commit fails, removes its
// temporary file, and so does a signal or a file-size limit that ends the program meanwhile
// (tools/signal_cleanup.h): the program still ends as the signal ends it.
//
//   FileReplacement out;
//   if (!out.Open(path, &error)) return false;
//   ...write through out.Stream()...
//   return out.Commit(&error);
//
// Errors are one line: the failing step's reason (strerror), without the file's name.
#pragma once

#include <cstdio>
#include <string>

class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool Open(const std::string& target, std::string* error);
    // The temporary file, open for writing; nullptr before Open.
    FILE* Stream() const { return m_stream; }
    bool Commit(std::string* error);

    // The temporary file's name while there is one (for tests and messages).
    const std::string& TemporaryPath() const { return m_temp; }

private:
    void Discard();

    std::string m_target;
    std::string m_temp;
    FILE* m_stream = nullptr;
};
