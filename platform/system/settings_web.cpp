// Settings on the page: localStorage, one item a setting under "<folder>/<name>", its bytes
// as hexadecimal text. setItem replaces an item whole. Without localStorage (node, a page
// whose storage is refused) nothing is kept and nothing is read.
#include <emscripten.h>

#include <string>

#include "platform/system/settings_files.h"

// clang-format off
EM_JS(int, ws_store_set, (const char* key, const char* value), {
    try {
        if (typeof localStorage == "undefined") return 0;
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
// The item's length, -1 without one; its text into the buffer when it fits.
EM_JS(int, ws_store_get, (const char* key, char* buffer, int size), {
    try {
        if (typeof localStorage == "undefined") return -1;
        var value = localStorage.getItem(UTF8ToString(key));
        if (value === null) return -1;
        stringToUTF8(value, buffer, size);
        return lengthBytesUTF8(value);
    } catch (e) {
        return -1;
    }
});
// clang-format on

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string SettingsFolderFor(const std::string& app) {
    return "wristsim/" + app;
}

bool ReplaceSettingFile(const std::string& folder, const std::string& name,
                        const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += kHex[c >> 4];
        text += kHex[c & 15];
    }
    return ws_store_set((folder + "/" + name).c_str(), text.c_str()) != 0;
}

bool ReadSettingFile(const std::string& folder, const std::string& name, size_t maxBytes,
                     std::string* bytes) {
    const std::string key = folder + "/" + name;
    std::string hex(2 * maxBytes + 1, '\0');
    const int length = ws_store_get(key.c_str(), &hex[0], static_cast<int>(hex.size()));
    if (length < 0 || static_cast<size_t>(length) >= hex.size() || length % 2) return false;
    hex.resize(static_cast<size_t>(length));
    std::string read;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        read += static_cast<char>(high * 16 + low);
    }
    bytes->swap(read);
    return true;
}
