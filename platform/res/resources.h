// The resource mechanism: a program's resources found as the platform finds them, by
// identifier or by name, and by a standard or a custom type, in the table the program
// registered. Nothing is read from a file at run time.
//
//   HRSRC h = FindResource(nullptr, "BACKGROUND", "RGN");
//   const void* bytes = LockResource(LoadResource(nullptr, h));   // read-only, lives forever
//
// Names and types are either strings (compared case-insensitively, as the platform does) or
// small integers made with MAKEINTRESOURCE.
//
// The program registers its table once, before the first lookup (a program's resources come
// with its executable, as a resource section does); until then every lookup finds nothing.
// This layer owns no table and knows no program's resources.
#pragma once

#include <cstddef>
#include <cstdint>

using LPCSTR = const char*;
struct ResourceEntry;
using HRSRC = const ResourceEntry*;
using HGLOBAL = const void*;
using HINSTANCE = const void*;

inline LPCSTR MAKEINTRESOURCE(unsigned id) {
    return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id));  // NOLINT
}
inline bool IS_INTRESOURCE(LPCSTR p) {
    return reinterpret_cast<uintptr_t>(p) < 0x10000;
}

// Standard types, as the platform numbers them.
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

struct ResourceEntry {
    LPCSTR type;
    LPCSTR name;
    unsigned language;
    const uint8_t* data;
    size_t size;
};

// The program's own table; entries must live as long as the program. A later call replaces
// the table.
void RegisterResources(const ResourceEntry* entries, size_t count);

// The module argument is ignored: the program has one module. nullptr when absent.
HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE module, HRSRC res);
const void* LockResource(HGLOBAL loaded);
size_t SizeofResource(HINSTANCE module, HRSRC res);
int FreeResource(HGLOBAL loaded);

// Tests put a table of their own in front of the registered one, to see how callers meet a
// missing or malformed resource (a count of 0 with entries: everything is missing); nullptr
// brings back the registered table.
void SetResourceTableForTesting(const ResourceEntry* entries, size_t count);
