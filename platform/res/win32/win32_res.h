// The resource section bridge: the system's resource calls behind plain types (only
// win32_res.cpp includes <windows.h>). Names and types are passed as the system takes them:
// a string, or a small integer in the pointer (MAKEINTRESOURCE).
#pragma once

#include <cstddef>

namespace win32res {

// The bytes of the executable's resource, read-only for the life of the process, and their
// size; nullptr when there is none.
const void* Lookup(const char* name, const char* type, size_t* size);

}  // namespace win32res
