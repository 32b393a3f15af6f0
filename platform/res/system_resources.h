// The platform's own resource section, where the program's resources live in the executable
// (Windows: FindResource, LoadResource and LockResource of the system, on the resources that
// windres compiled from res/wristsim.rc). FindResource asks it for whatever the registered
// table does not hold; tests that put a table of their own in front see only theirs.
//
// An icon group comes back in the layout of an icon file (directory, then the images), the one
// this layer reads icons in: the system keeps the group's directory and its images apart.
#pragma once

#include "platform/res/resources.h"

#ifdef _WIN32
// The resource of this name and type in the executable, or nullptr.
HRSRC FindSystemResource(LPCSTR name, LPCSTR type);
#else
inline HRSRC FindSystemResource(LPCSTR, LPCSTR) {
    return nullptr;
}
#endif
