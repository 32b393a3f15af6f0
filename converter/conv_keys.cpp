/*
 * Both lookups scan the constexpr table in order and return a pointer into it, which the caller
 * must not free.
 */
#include <cstring>

#include "converter/keys.h"

const ConvKey* ConvKeyByName(const char* name) {
    if (!name) return nullptr;
    for (const ConvKey& key : CONV_KEYS)
        if (std::strcmp(key.name, name) == 0) return &key;
    return nullptr;
}

const ConvKey* ConvKeyByHitCode(int nHitCode) {
    for (const ConvKey& key : CONV_KEYS)
        if (key.nHitCode == nHitCode) return &key;
    return nullptr;
}
