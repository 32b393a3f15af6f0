/*
 * Searches DEVICE_KEYS in table order, by name or by hit code, and runs the application's entry
 * for the key found.
 */
#include "device/keys.h"

#include <cstring>

#include "device/the_app.h"

const DeviceKey* DeviceKeyByName(const char* name) {
    if (!name) return nullptr;
    for (const DeviceKey& key : DEVICE_KEYS)
        if (std::strcmp(key.name, name) == 0) return &key;
    return nullptr;
}

const DeviceKey* DeviceKeyByHitCode(int nHitCode) {
    for (const DeviceKey& key : DEVICE_KEYS)
        if (key.nHitCode == nHitCode) return &key;
    return nullptr;
}

bool DevicePressKey(const DeviceKey& key) {
    // The entry names a field of LcdApp, itself a function pointer that may be null.
    void (*entry)() = TheLcdApp().*key.entry;
    if (!entry) return false;
    entry();
    return true;
}
