// The X back ends' scale from the desktop's conventions: GDK_SCALE, else the XSETTINGS
// manager's Gdk/WindowScalingFactor, else Xft.dpi / 96; each step's bad values passed over.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "tests/support/desk.h"

// After the desk's header: the X headers define Status, which would break it.
#include <X11/Xatom.h>

#include "platform/window/xlib/scale.h"

namespace {

// Zero stands for no usable value, so that the next source can be asked. The range ends at 16: 17
// gives 0 and is not cut down to 16. Text after the digits spoils the whole value ("2x", "1.5"),
// and 99999999999, too large for a 32-bit int, has to be refused, not wrapped.
TEST(ScaleFromEnvironment, PositiveWholeNumbersInRangeOnly) {
    const struct {
        const char* text;
        int want;
    } cases[] = {{nullptr, 0}, {"", 0},   {"1", 1},  {"2", 2},   {"16", 16}, {"17", 0},
                 {"0", 0},     {"-2", 0}, {"2x", 0}, {"1.5", 0}, {"abc", 0}, {"99999999999", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(xlib::ScaleFromEnvironment(c.text), c.want) << (c.text ? c.text : "(unset)");
}

// A dpi that is there but small still gives 1: 20 / 96 is 0.21, which would round to 0 and read as
// no answer. 0 is left for a missing, unreadable or negative dpi, and for "*dpi", since only the
// full name counts.
TEST(ScaleFromResources, XftDpiOver96RoundedAtLeastOne) {
    const struct {
        const char* text;
        int want;
    } cases[] = {
        {nullptr, 0},
        {"", 0},
        {"Xft.antialias:\t1\n", 0},
        {"Xft.dpi:\t96\n", 1},
        {"Xft.dpi:\t192\n", 2},
        {"Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
        {"Xft.dpi: 143", 1},  // 1.49
        {"Xft.dpi: 144", 2},  // 1.5 rounds up
        {"Xft.dpi:\t288.0\n", 3},
        {"Xft.dpi:\t20\n", 1},
        {"Xft.dpi:\tlots\n", 0},
        {"Xft.dpi:\t-192\n", 0},
        {"Xft.dpi:\t1e300\n", 1},
        {"*dpi:\t192\n", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xlib::ScaleFromResources(c.text), c.want) << (c.text ? c.text : "(none)");
}

// An _XSETTINGS_SETTINGS property's bytes, in either byte order.
class Settings {
public:
    // The header takes 12 bytes: the byte order flag and three of padding, the serial, then the
    // count at offset 8, which Count rewrites in place after each setting.
    explicit Settings(bool msbFirst) : m_msb(msbFirst) {
        m_bytes = {static_cast<uint8_t>(msbFirst ? 1 : 0), 0, 0, 0};
        Card(7, 4);  // serial
        Card(0, 4);  // the count, filled in as settings come
    }
    Settings& Integer(const std::string& name, int32_t value) {
        Head(0, name);
        Card(static_cast<uint32_t>(value), 4);
        return Count();
    }
    Settings& Text(const std::string& name, const std::string& value) {
        Head(1, name);
        Card(static_cast<uint32_t>(value.size()), 4);
        Padded(value);
        return Count();
    }
    // A colour's value takes 8 bytes where an integer's takes 4, so a reader that steps over it by
    // the wrong size loses its place for the settings after it.
    Settings& Colour(const std::string& name) {
        Head(2, name);
        Card(0x12345678, 4);
        Card(0x9ABCDEF0, 4);
        return Count();
    }
    std::vector<uint8_t> Bytes(size_t cut = 0) const {
        return {m_bytes.begin(), m_bytes.end() - static_cast<ptrdiff_t>(cut)};
    }

private:
    // Appends the low n bytes of v in the chosen order: Card(7, 4) gives 0 0 0 7 with the most
    // significant byte first, 7 0 0 0 otherwise.
    void Card(uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            m_bytes.push_back(static_cast<uint8_t>(v >> (8 * (m_msb ? n - 1 - i : i))));
    }
    // Pads the whole buffer, not s alone, to a multiple of 4. The two agree because what comes
    // before a string is already aligned: the 23 characters of kFactor grow to 24.
    void Padded(const std::string& s) {
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        m_bytes.resize((m_bytes.size() + 3) / 4 * 4);
    }
    void Head(uint8_t type, const std::string& name) {
        m_bytes.push_back(type);
        m_bytes.push_back(0);
        Card(static_cast<uint32_t>(name.size()), 2);
        Padded(name);
        Card(1, 4);  // the setting's serial
    }
    Settings& Count() {
        const uint32_t n = ++m_count;
        for (int i = 0; i < 4; ++i)
            m_bytes[8 + i] = static_cast<uint8_t>(n >> (8 * (m_msb ? 3 - i : i)));
        return *this;
    }
    bool m_msb;
    uint32_t m_count = 0;
    std::vector<uint8_t> m_bytes;
};

constexpr char kFactor[] = "Gdk/WindowScalingFactor";

int Factor(const std::vector<uint8_t>& bytes) {
    return xlib::XSettingsInteger(bytes.data(), bytes.size(), kFactor);
}

TEST(XSettingsInteger, FindsTheSettingPastOthersInEitherByteOrder) {
    for (bool msb : {false, true}) {
        SCOPED_TRACE(msb ? "MSB first" : "LSB first");
        Settings s(msb);
        s.Text("Net/ThemeName", "Adwaita").Colour("Gtk/Colour").Integer("Xft/DPI", 98304);
        EXPECT_EQ(Factor(s.Bytes()), 0) << "absent";
        s.Integer(kFactor, 2);
        EXPECT_EQ(Factor(s.Bytes()), 2);
        // Cut anywhere inside the last setting: nothing, and no read past the end.
        for (size_t cut = 1; cut <= 12; ++cut)
            EXPECT_EQ(Factor(s.Bytes(cut)), 0) << "cut " << cut;
    }
    EXPECT_EQ(Factor(Settings(false).Integer(kFactor, 0).Bytes()), 0);
    EXPECT_EQ(Factor(Settings(false).Integer(kFactor, -2).Bytes()), 0);
    EXPECT_EQ(Factor(Settings(false).Integer(kFactor, 1000).Bytes()), 0);
    // A string of that name is no integer.
    EXPECT_EQ(Factor(Settings(false).Text(kFactor, "2").Bytes()), 0);
    EXPECT_EQ(xlib::XSettingsInteger(nullptr, 0, kFactor), 0);
}

// The order of the steps, against a real server with an XSETTINGS manager of the test's.
TEST(ScreenScale, EnvironmentThenXSettingsThenXftDpi) {
    xdesk::Desk desk;
    ASSERT_EQ(desk.StartBare(), "");
    Display* d = XOpenDisplay(desk.DisplayName().c_str());
    ASSERT_NE(d, nullptr);
    const char* saved = getenv("GDK_SCALE");
    // Copied, as the pointer from getenv need not outlive the changes to the environment below;
    // saved is afterwards only tested for null.
    const std::string keep = saved ? saved : "";
    unsetenv("GDK_SCALE");
    // Xlib reads the resources once, when it connects: as a program starting now would.
    auto scale = [&] {
        Display* fresh = XOpenDisplay(desk.DisplayName().c_str());
        const int s = fresh ? xlib::ScreenScale(fresh, 0) : -1;
        if (fresh) XCloseDisplay(fresh);
        return s;
    };
    EXPECT_EQ(scale(), 1) << "nothing said";

    desk.SetResources("Xft.dpi:\t192\n");
    EXPECT_EQ(scale(), 2) << "Xft.dpi";

    // The manager is a window that is never mapped: it carries the settings property and owns the
    // screen's selection, by which it is found. It lives only as long as d stays open, so d is
    // closed at the very end.
    const XID manager = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom settings = XInternAtom(d, "_XSETTINGS_SETTINGS", False);
    const std::vector<uint8_t> bytes = Settings(false).Integer(kFactor, 3).Bytes();
    XChangeProperty(d, manager, settings, settings, 8, PropModeReplace, bytes.data(),
                    static_cast<int>(bytes.size()));
    XSetSelectionOwner(d, XInternAtom(d, "_XSETTINGS_S0", False), manager, CurrentTime);
    // Has the server handle the requests waiting in d's buffer before another connection asks who
    // owns the selection.
    XSync(d, False);
    EXPECT_EQ(scale(), 3) << "XSETTINGS over Xft.dpi";

    // 1 is below what the other two sources say, so this tells precedence from taking the largest.
    setenv("GDK_SCALE", "1", 1);
    EXPECT_EQ(scale(), 1) << "GDK_SCALE over both";
    setenv("GDK_SCALE", "nonsense", 1);
    EXPECT_EQ(scale(), 3) << "a bad GDK_SCALE passed over";

    if (saved)
        setenv("GDK_SCALE", keep.c_str(), 1);
    else
        unsetenv("GDK_SCALE");
    XCloseDisplay(d);
}

}  // namespace
