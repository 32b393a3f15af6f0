// The store behind LcdSave and LcdLoad. A value is kept under a key whole or not at all; the
// store a program runs with is set once at its start (the platform's files for the simulator,
// memory or a folder for lcdshot) and is memory until then, so that a test never touches the
// user's settings.
//
// LcdSave and LcdLoad check the key and the size (LcdKeyIsValid, kLcdMaxValueBytes) before a
// store sees them, so a store's names are safe as file names.
#pragma once

#include <cstddef>
#include <map>
#include <string>

constexpr size_t kLcdMaxKeyLength = 32;
constexpr size_t kLcdMaxValueBytes = 4096;

class LcdStore {
public:
    virtual ~LcdStore() = default;
    virtual bool Save(const std::string& key, const std::string& value) = 0;
    // False when there is no value or it cannot be read whole.
    virtual bool Load(const std::string& key, std::string* value) = 0;
};

class LcdMemoryStore : public LcdStore {
public:
    bool Save(const std::string& key, const std::string& value) override;
    bool Load(const std::string& key, std::string* value) override;

private:
    std::map<std::string, std::string> m_values;
};

// The store LcdSave and LcdLoad use from now on, owned by the caller; nullptr: memory again.
void LcdSetStore(LcdStore* store);
// 1 to kLcdMaxKeyLength characters of A-Z a-z 0-9 '_' '-' '.', not starting with '.' and
// without "..".
bool LcdKeyIsValid(const char* key);
