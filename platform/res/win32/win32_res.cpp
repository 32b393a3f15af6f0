/*
 * Finds, loads and locks a resource of the running executable's own module; *size is written only
 * on success, so callers must check the pointer first.
 */
#include "platform/res/win32/win32_res.h"

#include <windows.h>

namespace win32res {

const void* Lookup(const char* name, const char* type, size_t* size) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceA(module, name, type);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return nullptr;
    *size = SizeofResource(module, found);
    return bytes;
}

}  // namespace win32res
