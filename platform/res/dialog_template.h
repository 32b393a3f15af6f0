// Reading an extended dialog template (the layout the program's dialog resource is stored in):
// a fixed header (version 1, signature 0xFFFF, help id, extended style, style, control count,
// position and size in dialog units), then menu, window class and title as UTF-16 strings or
// ordinals, then, when the style has DS_SETFONT, the font's point size, weight, italic flag,
// character set and face name. Controls are counted, not read: the device window has none.
//
// All fields are little-endian; the data need not be aligned. Anything truncated, a string
// without its terminating zero, or a template of another layout is rejected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr uint32_t DS_SETFONT = 0x40;

// A menu or window-class reference: none, a number, or a name.
struct DialogNameOrId {
    enum Kind { kNone, kOrdinal, kName } kind = kNone;
    uint16_t ordinal = 0;
    std::string name;  // UTF-8
};

struct DialogTemplateInfo {
    uint32_t helpId = 0;
    uint32_t exStyle = 0;
    uint32_t style = 0;
    uint16_t controlCount = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    DialogNameOrId menu;
    DialogNameOrId windowClass;  // kNone: the standard dialog class
    std::string title;           // UTF-8
    bool hasFont = false;
    uint16_t pointSize = 0;
    uint16_t weight = 0;
    uint8_t italic = 0;
    uint8_t charset = 0;
    std::string face;  // UTF-8
};

// Fills *out and returns true for a well-formed template; returns false, leaving *out
// unspecified, otherwise (also for null data or a null out).
bool ParseDialogTemplate(const void* data, size_t size, DialogTemplateInfo* out);
