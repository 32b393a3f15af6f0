// The framework's diagnostic assertion: in a diagnostic build (WRISTSIM_DIAGNOSTICS, the test
// build) a false condition is reported on stderr with its source file and line, and the
// program goes on, as after the platform's assertion box; elsewhere it costs nothing.
#pragma once

#include <cstdio>

#ifdef WRISTSIM_DIAGNOSTICS
#define ASSERT(condition)                                                                          \
    do {                                                                                           \
        if (!(condition))                                                                          \
            std::fprintf(stderr, "assertion failed: %s:%d: %s\n", __FILE__, __LINE__, #condition); \
    } while (0)
#else
#define ASSERT(condition) \
    do {                  \
    } while (0)
#endif
