/*
 * Wraps a setting's value in a small checked header and keeps it as a file through the platform's
 * setting-file calls. Saving encodes the value and replaces the file whole; loading reads the file
 * and hands its bytes to the decoder, which fills the caller's string only once every check has
 * passed.
 */
#include "lcd/folder_store.h"

#include <cstdint>

#include "platform/system/settings_files.h"

namespace {

constexpr char kMagic[] = "wristsim setting 1\n";
// sizeof counts the literal's closing NUL, which is not written: 19 bytes of magic, so a 27-byte
// header.
constexpr size_t kMagicLength = sizeof kMagic - 1;
constexpr size_t kHeaderLength = kMagicLength + 8;  // then the size and the checksum

// FNV-1a over the value: enough to tell a damaged file, not a defence against a forged one.
uint32_t Checksum(const std::string& bytes) {
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes)
        h = (h ^ c) * 16777619u;
    return h;
}

// Least significant byte first on any machine: 258 goes out as 02 01 00 00.
void PutWord(std::string* out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        *out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The caller must have checked that four bytes exist at the offset. Going through unsigned char
// keeps a byte from 0x80 up from sign-extending over the others.
uint32_t GetWord(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

}  // namespace

std::string LcdFolderStore::Encode(const std::string& value) {
    std::string bytes(kMagic, kMagicLength);
    PutWord(&bytes, static_cast<uint32_t>(value.size()));
    PutWord(&bytes, Checksum(value));
    return bytes + value;
}

bool LcdFolderStore::Decode(const std::string& bytes, std::string* value) {
    if (bytes.size() < kHeaderLength || bytes.compare(0, kMagicLength, kMagic) != 0) return false;
    const uint32_t size = GetWord(bytes, kMagicLength);
    // The length check above keeps this subtraction from wrapping. Equality refuses both a cut
    // file and one with extra bytes: 32 bytes must declare a value of 5.
    if (size != bytes.size() - kHeaderLength) return false;
    std::string read = bytes.substr(kHeaderLength);
    if (Checksum(read) != GetWord(bytes, kMagicLength + 4)) return false;
    value->swap(read);
    return true;
}

bool LcdFolderStore::Save(const std::string& key, const std::string& value) {
    return ReplaceSettingFile(m_folder, key, Encode(value));
}

bool LcdFolderStore::Load(const std::string& key, std::string* value) {
    std::string bytes;
    return ReadSettingFile(m_folder, key, kHeaderLength + kLcdMaxValueBytes, &bytes) &&
           Decode(bytes, value);
}

// "My App/2" gives "My_App_2". Names alike in their first 64 characters share a folder. An empty
// name also counts as dots alone below, so it becomes "_", and ".." becomes "_..".
std::string LcdAppFolderName(const char* appName) {
    std::string name;
    for (const char* p = appName ? appName : ""; *p && name.size() < 64; ++p) {
        const char c = *p;
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        name += plain ? c : '_';
    }
    // Dots alone would name this folder or the one above.
    if (name.find_first_not_of('.') == std::string::npos) name = "_" + name;
    return name;
}
