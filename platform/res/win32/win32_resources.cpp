// FindSystemResource on Windows: the executable's resource section through the system's calls
// (win32_res.h), each resource found once and kept as an entry of the layer's own form.
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/res/system_resources.h"
#include "platform/res/win32/win32_res.h"

namespace {

constexpr unsigned kEnglishUs = 1033;

// A name or type as a key: its number, or its text in upper case (the system compares names
// without regard to case).
std::string KeyOf(LPCSTR p) {
    if (IS_INTRESOURCE(p)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(p));
    std::string key(p);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void PutLe32(std::vector<uint8_t>* out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        (*out)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The group's directory (6 bytes, then 14 per image, ending in the image's resource number)
// and its RT_ICON images, laid out as an icon file: 16 bytes per directory entry, ending in
// the image's offset in the file. Empty when the group or an image is missing or short.
std::vector<uint8_t> IconFileOf(const uint8_t* group, size_t size) {
    if (size < 6) return {};
    const size_t count = Le16(group + 4);
    if (size < 6 + 14 * count) return {};
    std::vector<uint8_t> file(6 + 16 * count);
    std::memcpy(file.data(), group, 6);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = group + 6 + 14 * i;
        size_t bytes = 0;
        const void* image = win32res::Lookup(MAKEINTRESOURCE(Le16(e + 12)), RT_ICON, &bytes);
        if (!image) return {};
        std::memcpy(file.data() + 6 + 16 * i, e, 8);  // size, colours, planes, bit count
        PutLe32(&file, 6 + 16 * i + 8, static_cast<uint32_t>(bytes));
        PutLe32(&file, 6 + 16 * i + 12, static_cast<uint32_t>(file.size()));
        const auto* from = static_cast<const uint8_t*>(image);
        file.insert(file.end(), from, from + bytes);
    }
    return file;
}

struct Found {
    ResourceEntry entry;
    std::string name, type;          // copies of the strings the entry names
    std::vector<uint8_t> assembled;  // an icon group's file; empty for the others
};

}  // namespace

HRSRC FindSystemResource(LPCSTR name, LPCSTR type) {
    // Kept for the life of the process, as the system keeps the resources themselves; a
    // resource that is not there is looked for again (nothing is learnt from a miss).
    static auto& found = *new std::map<std::pair<std::string, std::string>, Found*>;
    static auto& store = *new std::deque<Found>;
    const auto key = std::make_pair(KeyOf(type), KeyOf(name));
    if (auto it = found.find(key); it != found.end()) return &it->second->entry;
    size_t size = 0;
    const void* bytes = win32res::Lookup(name, type, &size);
    if (!bytes) return nullptr;
    Found& f = store.emplace_back();
    if (IS_INTRESOURCE(type) && type == RT_GROUP_ICON) {
        f.assembled = IconFileOf(static_cast<const uint8_t*>(bytes), size);
        if (f.assembled.empty()) {
            store.pop_back();
            return nullptr;
        }
        bytes = f.assembled.data();
        size = f.assembled.size();
    }
    // The caller's strings need not outlive the call: the entry names copies.
    if (!IS_INTRESOURCE(name)) f.name = name;
    if (!IS_INTRESOURCE(type)) f.type = type;
    f.entry = ResourceEntry{IS_INTRESOURCE(type) ? type : f.type.c_str(),
                            IS_INTRESOURCE(name) ? name : f.name.c_str(), kEnglishUs,
                            static_cast<const uint8_t*>(bytes), size};
    found[key] = &f;
    return &f.entry;
}
