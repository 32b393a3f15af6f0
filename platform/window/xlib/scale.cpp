#include "platform/window/xlib/scale.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi/rounding.h"

namespace xlib {

namespace {

// Compared as a long before narrowing, so a huge value cannot wrap into the range.
int InRange(long value) {
    return value >= 1 && value <= kMaxScale ? static_cast<int>(value) : 0;
}

// The XSETTINGS property's bytes, read by the byte order it declares; every read is checked
// against the end, so a short or lying property gives nothing rather than a read past it.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Ok() const { return m_ok; }
    void SetOrder(bool msbFirst) { m_msb = msbFirst; }
    // The most significant byte is shifted in first in either order: 2C 01 read with m_msb false
    // takes 01, then 2C, giving 300.
    uint32_t Card(int bytes) {
        if (!Need(bytes)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            const uint32_t byte = m_data[m_at + (m_msb ? i : bytes - 1 - i)];
            v = (v << 8) | byte;
        }
        m_at += bytes;
        return v;
    }
    std::string Text(size_t length) {
        if (!Need(length)) return "";
        std::string s(reinterpret_cast<const char*>(m_data + m_at), length);
        m_at += length;
        // Strings are padded to a multiple of four: length 5 skips 3 more bytes, length 8 none.
        Skip((4 - length % 4) % 4);
        return s;
    }
    void Skip(size_t bytes) {
        if (Need(bytes)) m_at += bytes;
    }

private:
    bool Need(size_t bytes) {
        // m_at never passes m_size, so the subtraction cannot wrap, whereas adding a huge length
        // to m_at could. Once false, m_ok stays false and later reads give 0 or an empty string.
        m_ok = m_ok && bytes <= m_size - m_at;
        return m_ok;
    }
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
    bool m_msb = false;
    bool m_ok = true;
};

enum SettingType { kInteger = 0, kString = 1, kColour = 2 };

std::vector<uint8_t> XSettingsProperty(Display* display, int screen) {
    std::string selection = "_XSETTINGS_S" + std::to_string(screen);
    char settingsName[] = "_XSETTINGS_SETTINGS";
    // Looked up, not made, both in one round trip: where either is missing no manager runs.
    char* names[] = {selection.data(), settingsName};
    Atom atoms[2] = {};
    XInternAtoms(display, names, 2, True, atoms);
    const Atom owned = atoms[0], settings = atoms[1];
    const XID owner = owned && settings ? XGetSelectionOwner(display, owned) : 0;
    std::vector<uint8_t> bytes;
    if (!owner || !settings) return bytes;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The owner may go between the two requests: the error is the caller's handler's, and
    // the answer is no property.
    if (XGetWindowProperty(display, owner, settings, 0, 1 << 16, False, settings, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 8)
        bytes.assign(data, data + count);
    if (data) XFree(data);
    return bytes;
}

}  // namespace

int ScaleFromEnvironment(const char* gdkScale) {
    if (!gdkScale || !*gdkScale) return 0;
    char* end = nullptr;
    const long v = std::strtol(gdkScale, &end, 10);
    // Text left after the number refuses it whole: "2" gives 2, "1.5" stops at the point and gives
    // 0.
    return *end ? 0 : InRange(v);
}

int XSettingsInteger(const uint8_t* data, size_t size, const std::string& name) {
    Reader in(data, size);
    const uint32_t order = in.Card(1);
    // The X protocol's byte orders, as the manager writes them (0 or 1, 'l' or 'B').
    in.SetOrder(order == 1 || order == 'B');
    in.Skip(3);
    in.Card(4);  // the serial
    const uint32_t settings = in.Card(4);
    // The count is the property's own claim, so Ok() ends the loop when the bytes run out first.
    for (uint32_t i = 0; i < settings && in.Ok(); ++i) {
        const uint32_t type = in.Card(1);
        in.Skip(1);
        const std::string key = in.Text(in.Card(2));
        in.Card(4);  // the setting's serial
        if (type == kInteger) {
            // Signed, so FFFFFFFF is -1 and InRange refuses it.
            const auto value = static_cast<int32_t>(in.Card(4));
            if (in.Ok() && key == name) return InRange(value);
        } else if (type == kString) {
            in.Text(in.Card(4));
        } else if (type == kColour) {
            in.Skip(8);
        } else {
            return 0;  // a type of which nothing says how long it is
        }
    }
    return 0;
}

int ScaleFromResources(const char* resources) {
    if (!resources) return 0;
    static const char kKey[] = "Xft.dpi:";
    for (const char* line = resources; *line;) {
        const char* next = std::strchr(line, '\n');
        if (std::strncmp(line, kKey, sizeof kKey - 1) == 0) {
            char* end = nullptr;
            const double dpi = std::strtod(line + sizeof kKey - 1, &end);
            if (end != line + sizeof kKey - 1 && std::isfinite(dpi) && dpi > 0)
                return std::max(1, InRange(RoundHalfAway(std::min(dpi / 96, 1e6))));
            return 0;
        }
        if (!next) break;
        line = next + 1;
    }
    return 0;
}

int ScreenScale(Display* display, int screen) {
    if (int s = ScaleFromEnvironment(std::getenv("GDK_SCALE"))) return s;
    const std::vector<uint8_t> settings = XSettingsProperty(display, screen);
    if (int s = XSettingsInteger(settings.data(), settings.size(), "Gdk/WindowScalingFactor"))
        return s;
    if (int s = ScaleFromResources(XResourceManagerString(display))) return s;
    return 1;
}

}  // namespace xlib
