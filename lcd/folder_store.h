// The settings of an application kept in a folder of its own, one file a key (the platform's
// folder for the simulator, platform/system/settings_files.h; a folder of the caller's for
// lcdshot --store). A file holds a short header, the value's size and a checksum before the
// value, so that a damaged or foreign file reads as no value.
#pragma once

#include <string>

#include "lcd/settings.h"

class LcdFolderStore : public LcdStore {
public:
    explicit LcdFolderStore(std::string folder) : m_folder(std::move(folder)) {}
    bool Save(const std::string& key, const std::string& value) override;
    bool Load(const std::string& key, std::string* value) override;

    // The file's bytes for a value, and the value of a file's bytes (false: not one of ours,
    // or damaged).
    static std::string Encode(const std::string& value);
    static bool Decode(const std::string& bytes, std::string* value);

private:
    std::string m_folder;
};

// The folder name of an application: its name with every character that is not a letter, a
// digit, '_', '-' or '.' as '_', and "_" for none; never a path.
std::string LcdAppFolderName(const char* appName);
