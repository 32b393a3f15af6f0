/*
 * Decodes a dialog template front to back from a byte buffer. A bounds-checked cursor hands out
 * little-endian numbers and UTF-16 strings converted to UTF-8, and the parser calls it in exactly
 * the order the fields are stored. Since a string's length is known only once it has been read, a
 * field can't be skipped or reordered without misreading what follows. The first failed read ends
 * the parse.
 */
#include "platform/res/dialog_template.h"

#include "platform/gdi/le.h"

namespace {

// pos_ never passes n_, because bytes are checked for before it advances; the unsigned n_ - pos_
// therefore cannot wrap. A failed fixed-size read leaves pos_ where it was.
class Reader {
public:
    Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    bool U8(uint8_t* v) {
        if (n_ - pos_ < 1) return false;
        *v = p_[pos_++];
        return true;
    }
    bool U16(uint16_t* v) {
        if (n_ - pos_ < 2) return false;
        *v = ReadLE16(p_ + pos_);
        pos_ += 2;
        return true;
    }
    bool U32(uint32_t* v) {
        if (n_ - pos_ < 4) return false;
        *v = ReadLE32(p_ + pos_);
        pos_ += 4;
        return true;
    }
    bool I16(int16_t* v) {
        uint16_t u;
        if (!U16(&u)) return false;
        *v = int16_t(u);
        return true;
    }
    // A zero-terminated UTF-16 string whose first unit has already been read, as UTF-8.
    bool RestOfString(uint16_t first, std::string* out) {
        out->clear();
        for (uint16_t unit = first; unit != 0;) {
            uint32_t cp = unit;
            if (unit >= 0xD800 && unit < 0xDC00) {
                uint16_t low;
                if (!U16(&low)) return false;
                if (low >= 0xDC00 && low < 0xE000) {
                    // For example, 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600.
                    cp = 0x10000 + ((uint32_t(unit) - 0xD800) << 10) + (low - 0xDC00u);
                    if (!U16(&unit)) return false;
                } else {
                    cp = 0xFFFD;
                    // If that unit is zero, the loop ends after U+FFFD is appended.
                    unit = low;  // not a pair: the next unit stands on its own
                }
            } else {
                if (unit >= 0xDC00 && unit < 0xE000) cp = 0xFFFD;
                if (!U16(&unit)) return false;
            }
            AppendUtf8(cp, out);
        }
        return true;
    }
    bool String(std::string* out) {
        uint16_t first;
        return U16(&first) && RestOfString(first, out);
    }
    // The first word decides the form: 0 is none, 0xFFFF announces an ordinal in the next word,
    // and anything else is already the name's first character, so it is passed on to RestOfString.
    bool NameOrId(DialogNameOrId* out) {
        uint16_t first;
        if (!U16(&first)) return false;
        if (first == 0) {
            out->kind = DialogNameOrId::kNone;
            return true;
        }
        if (first == 0xFFFF) {
            out->kind = DialogNameOrId::kOrdinal;
            return U16(&out->ordinal);
        }
        out->kind = DialogNameOrId::kName;
        return RestOfString(first, &out->name);
    }

private:
    static void AppendUtf8(uint32_t cp, std::string* out) {
        if (cp < 0x80) {
            out->push_back(char(cp));
        } else if (cp < 0x800) {
            out->push_back(char(0xC0 | cp >> 6));
            out->push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out->push_back(char(0xE0 | cp >> 12));
            out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out->push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out->push_back(char(0xF0 | cp >> 18));
            out->push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out->push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    const uint8_t* p_;
    size_t n_;
    size_t pos_ = 0;
};

}  // namespace

bool ParseDialogTemplate(const void* data, size_t size, DialogTemplateInfo* out) {
    if (data == nullptr || out == nullptr) return false;
    Reader r(static_cast<const uint8_t*>(data), size);
    // Filled locally and copied at the end, so a failed parse leaves *out untouched.
    DialogTemplateInfo info;
    uint16_t version, signature;
    if (!r.U16(&version) || !r.U16(&signature) || version != 1 || signature != 0xFFFF) return false;
    if (!r.U32(&info.helpId) || !r.U32(&info.exStyle) || !r.U32(&info.style) ||
        !r.U16(&info.controlCount) || !r.I16(&info.x) || !r.I16(&info.y) || !r.I16(&info.cx) ||
        !r.I16(&info.cy))
        return false;
    if (!r.NameOrId(&info.menu) || !r.NameOrId(&info.windowClass) || !r.String(&info.title))
        return false;
    // Without this style bit the font fields are absent from the data, so reading them would
    // consume whatever follows.
    if (info.style & DS_SETFONT) {
        info.hasFont = true;
        if (!r.U16(&info.pointSize) || !r.U16(&info.weight) || !r.U8(&info.italic) ||
            !r.U8(&info.charset) || !r.String(&info.face))
            return false;
    }
    *out = info;
    return true;
}
