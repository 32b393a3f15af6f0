// Opening a file that is only to be read, when it is a file: a reference named by the user
// may be a directory, a FIFO that blocks its reader until someone writes, or a device that
// never ends. Each of those is refused by its kind before it is opened; what is opened is
// checked again, so a name swapped for one of them meanwhile is refused too, and the open
// itself cannot block (O_NONBLOCK on POSIX).
//
// OpenRegularFile gives the file open for reading in binary, or nullptr with a one-line
// reason in *error ("it is a directory", "No such file or directory"...), without the name.
#pragma once

#include <cstdio>
#include <string>

FILE* OpenRegularFile(const std::string& path, std::string* error);
