#include "platform/res/resources.h"

#include <cstdlib>

#include "platform/res/system_resources.h"

namespace {

struct Table {
    const ResourceEntry* entries;
    size_t count;
};

// Plain pointers, set by constant initialisation: a program's registration made while other
// objects are constructed at start-up never meets a table that is not there yet.
Table g_registered = {nullptr, 0};
Table g_testTable = {nullptr, 0};

const Table& CurrentTable() {
    return g_testTable.entries ? g_testTable : g_registered;
}

// "#123" names the number 123, as an identifier written in a string.
bool ParseNumbered(LPCSTR s, unsigned* id) {
    if (s[0] != '#' || s[1] < '0' || s[1] > '9') return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(s + 1, &end, 10);
    if (*end != '\0' || v >= 0x10000) return false;
    *id = unsigned(v);
    return true;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameText(LPCSTR a, LPCSTR b) {
    for (; *a && *b; ++a, ++b)
        if (Lower(*a) != Lower(*b)) return false;
    return *a == *b;
}

uintptr_t IdOf(LPCSTR p) {
    return reinterpret_cast<uintptr_t>(p);
}

// Whether a name or type asked for matches the one stored in an entry.
bool Matches(LPCSTR asked, LPCSTR stored) {
    if (IS_INTRESOURCE(asked)) return IS_INTRESOURCE(stored) && IdOf(asked) == IdOf(stored);
    unsigned id;
    if (ParseNumbered(asked, &id)) return IS_INTRESOURCE(stored) && IdOf(stored) == id;
    return !IS_INTRESOURCE(stored) && SameText(asked, stored);
}

}  // namespace

void RegisterResources(const ResourceEntry* entries, size_t count) {
    g_registered = entries ? Table{entries, count} : Table{nullptr, 0};
}

HRSRC FindResource(HINSTANCE, LPCSTR name, LPCSTR type) {
    if (IS_INTRESOURCE(name) && IdOf(name) == 0) return nullptr;
    if (IS_INTRESOURCE(type) && IdOf(type) == 0) return nullptr;
    const Table& t = CurrentTable();
    for (size_t i = 0; i < t.count; ++i)
        if (Matches(type, t.entries[i].type) && Matches(name, t.entries[i].name))
            return &t.entries[i];
    // What the program did not register may be in its executable, on systems that keep
    // resources there; a test's own table stands alone.
    return g_testTable.entries ? nullptr : FindSystemResource(name, type);
}

HGLOBAL LoadResource(HINSTANCE, HRSRC res) {
    return res ? res->data : nullptr;
}

const void* LockResource(HGLOBAL loaded) {
    return loaded;
}

size_t SizeofResource(HINSTANCE, HRSRC res) {
    return res ? res->size : 0;
}

// Resources live as long as the program; there is nothing to release.
int FreeResource(HGLOBAL) {
    return 0;
}

void SetResourceTableForTesting(const ResourceEntry* entries, size_t count) {
    g_testTable = entries ? Table{entries, count} : Table{nullptr, 0};
}
