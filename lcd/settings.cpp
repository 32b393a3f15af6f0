/*
 * Checks an application's key and size, then moves the bytes between its buffer and the current
 * store, which is the in-memory map unless another has been set. A refused call never reaches a
 * store.
 */
#include "lcd/settings.h"

#include <wristsim/lcd.h>

#include <cstring>

namespace {

LcdMemoryStore g_memory;
LcdStore* g_store = nullptr;

LcdStore& Store() {
    return g_store ? *g_store : g_memory;
}

bool KeyCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

}  // namespace

bool LcdMemoryStore::Save(const std::string& key, const std::string& value) {
    m_values[key] = value;
    return true;
}

bool LcdMemoryStore::Load(const std::string& key, std::string* value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    *value = it->second;
    return true;
}

void LcdSetStore(LcdStore* store) {
    g_store = store;
}

bool LcdKeyIsValid(const char* key) {
    if (!key || !*key || *key == '.') return false;
    size_t n = 0;
    // n counts the characters already accepted, so the 32nd passes with n at 31 and a 33rd is
    // refused.
    for (const char* p = key; *p; ++p, ++n)
        if (n >= kLcdMaxKeyLength || !KeyCharacter(*p)) return false;
    // Each dot passes KeyCharacter alone; only this search refuses "a..b".
    return std::strstr(key, "..") == nullptr;
}

bool LcdSave(const char* key, const void* data, size_t size) {
    if (!LcdKeyIsValid(key) || size > kLcdMaxValueBytes || (size && !data)) return false;
    const std::string value(static_cast<const char*>(data), size);
    return Store().Save(key, value);
}

bool LcdLoad(const char* key, void* data, size_t size) {
    if (!LcdKeyIsValid(key) || size > kLcdMaxValueBytes || (size && !data)) return false;
    // Read into a local first, so that a value of another size leaves data untouched.
    std::string value;
    if (!Store().Load(key, &value) || value.size() != size) return false;
    // With size 0 data may be null, which memcpy must not be given.
    if (size) std::memcpy(data, value.data(), size);
    return true;
}
