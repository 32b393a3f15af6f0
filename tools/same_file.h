// Whether two names on a command line are one file, so that writing one cannot replace the
// other. An existing file is known by its identity (device and inode; on Windows volume and
// file index), so hard links and spellings such as "./x" and "x" are one; a name not yet
// taken, by its directory's identity and its last part; a name whose directory does not
// exist either, by its normalised absolute path.
//
// A name that is read follows symbolic links (the reader opens what a link points to); a name
// that is written does not (a write replaces the link itself: tools/replace_file.h).
#pragma once

#include <string>

enum class FileUse { Read, Replace };

bool NameTheSameFile(const std::string& a, FileUse aUse, const std::string& b, FileUse bUse);
