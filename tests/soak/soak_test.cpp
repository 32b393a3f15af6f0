// The soak: a long run of random presses, pointer moves, drags, window moves and keys on the
// real device window (headless: its own hit test, press handler and paints), with the state
// after every step held against the model of soak_model.h.
//
//   WRISTSIM_SOAK_PRESSES  presses to make (default 3000); pointer moves, keys, window moves
//                          and jumps of the input come between them, three steps in ten
//   WRISTSIM_SOAK_SEED     the random seed (default: a fresh one, printed with any failure)
//
// A failure names the seed, the step and the steps before it, so the run can be repeated.
// The peak memory of the whole run (getrusage) is printed at the end.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>

#include "apps/converter/conv.h"
#include "lcd/lcd.h"
#include "tests/device/device_fixture.h"
#include "tests/soak/soak_model.h"

CWinApp g_soakApp;

namespace {

using soak::Pt;

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

class Soak {
public:
    Soak(ProbedDeviceDlg& dlg, HeadlessWindow& w, uint64_t seed) : m_dlg(dlg), m_w(w), m_rng(seed) {
        const CPoint origin = w.ToScreen(CPoint(0, 0));
        m_model.origin = {origin.x, origin.y};
        m_shapeChangesAtStart = w.ShapeChanges();
    }

    // One random step; an empty string, or what differs from the model.
    std::string Step(uint64_t step) {
        const unsigned roll = Pick(100);
        if (roll < 70) {
            Press();
            ++m_presses;
        } else if (roll < 82) {
            Hover();
        } else if (roll < 92) {
            Key();
        } else if (roll < 97) {
            MoveWindow();
        } else {
            Jump();
        }
        m_w.PumpPaint();
        std::string diff = Compare();
        if (diff.empty() && step % 97 == 0) diff = ComparePicture();
        if (diff.empty() && step % 1000 == 0) diff = CompareShape();
        return diff;
    }

    uint64_t Presses() const { return m_presses; }

    // The last steps, for a failure's report.
    std::string History() const {
        std::string h;
        for (const std::string& s : m_history)
            h += "  " + s + "\n";
        return h;
    }

private:
    unsigned Pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(m_rng); }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    void Note(const std::string& s) {
        m_history.push_back(s);
        if (m_history.size() > 12) m_history.pop_front();
    }
    static std::string At(Pt p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    CPoint Screen(Pt p) const { return CPoint(m_model.origin.x + p.x, m_model.origin.y + p.y); }

    // The window system delivers a press only inside the window's shape; the harness plays
    // it, so the shape it asks about must be the model's.
    bool Delivered(Pt p) {
        const bool inShape = m_model.InShape(p);
        if (m_w.InShape(CPoint(p.x, p.y)) != inShape) m_mismatch = "shape at " + At(p);
        return inShape;
    }

    void Press() {
        std::string where;
        const Pt p = soak::RandomPoint(m_rng, &where);
        Note("press " + At(p) + " (" + where + ")");
        if (!Delivered(p)) return;
        const bool moves = m_model.Press(p);
        const UINT hit = m_w.Press(Screen(p));
        if (hit != (moves ? HTCAPTION : HTCLIENT))
            m_mismatch = "press answer " + std::to_string(hit);
        if (moves && Pick(2)) {
            const int dx = Between(-40, 40), dy = Between(-40, 40);
            Note("  dragged by " + At({dx, dy}));
            m_w.DragBy(dx, dy);
            m_model.origin = {m_model.origin.x + dx, m_model.origin.y + dy};
        }
        m_w.Release();
    }

    void Hover() {
        std::string where;
        const Pt p = soak::RandomPoint(m_rng, &where);
        Note("pointer at " + At(p) + " (" + where + ")");
        if (!Delivered(p)) return;
        m_model.hitCode = m_model.HitCode(p);
        const UINT hit = m_w.PointerMove(Screen(p));
        if (hit != (m_model.hitCode == soak::kBody ? HTCAPTION : HTCLIENT))
            m_mismatch = "hover answer " + std::to_string(hit);
    }

    // Keys the device gives no meaning to; F1 asks for help, which there is none of.
    void Key() {
        static const UINT keys[] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_TAB, VK_SPACE, VK_OTHER};
        if (Pick(20) == 0) {
            Note("key F1");
            m_w.Key(VK_F1);
            return;
        }
        const UINT key = keys[Pick(sizeof keys / sizeof keys[0])];
        const UINT mods = Pick(4) == 0 ? KMOD_SHIFT_HELD : 0;
        Note("key " + std::to_string(key) + (mods ? " with shift" : ""));
        m_w.Key(key, mods);
    }

    void MoveWindow() {
        const Pt to{Between(-300, 1200), Between(-300, 900)};
        Note("window moved to " + At(to));
        m_w.MoveTo(to.x, to.y);
        m_model.origin = to;
    }

    // The input set where float rounding shows: near 2^24 a step of 1 no longer counts, at the
    // scale's famous points Celsius is exact. The state is set as the converter's own start
    // sets it and then drawn.
    void Jump() {
        static const float values[] = {16777216.0f, 16777215.0f, -16777216.0f, 33554430.0f,
                                       -22.0f,      -40.0f,      212.0f,       32.0f,
                                       31.0f,       5.0f,        -459.67f,     1e7f};
        const float f = values[Pick(sizeof values / sizeof values[0])];
        Note("input set to " + std::to_string(f));
        g_fFahrenheit = f;
        ConvUpdate();
        ConvDrawValues();
        m_w.Expose();
        m_model.conv.fahrenheit = f;
        m_model.conv.celsius = soak::Converter::Derive(f);
    }

    std::string Compare() {
        std::ostringstream d;
        if (!m_mismatch.empty()) d << m_mismatch << "; ";
        m_mismatch.clear();
        const soak::Device& m = m_model;
        if (g_fFahrenheit != m.conv.fahrenheit)
            d << "fahrenheit " << g_fFahrenheit << " != " << m.conv.fahrenheit << "; ";
        if (g_fCelsius != m.conv.celsius)
            d << "celsius " << g_fCelsius << " != " << m.conv.celsius << "; ";
        if (soak::Converter::Text(m.conv.fahrenheit) != g_szFahrenheit ||
            soak::Converter::Text(m.conv.celsius) != g_szCelsius)
            d << "texts '" << g_szFahrenheit << "' '" << g_szCelsius << "'; ";
        if (bool(m_dlg.IsZoomed()) != m.zoomed) d << "zoomed " << m_dlg.IsZoomed() << "; ";
        if (m_dlg.HitCode() != m.hitCode) d << "hit code " << m_dlg.HitCode() << "; ";
        if (m_w.ShapeChanges() - m_shapeChangesAtStart != m.shapeChanges)
            d << "shape set " << m_w.ShapeChanges() - m_shapeChangesAtStart << " times; ";
        // A point only the enlarged view's shape holds, and one only the outline holds.
        if (m_w.InShape(CPoint(300, 50)) != m.zoomed || m_w.InShape(CPoint(100, 258)) == m.zoomed)
            d << "the shape is not the " << (m.zoomed ? "enlarged view's" : "outline") << "; ";
        const CPoint origin = m_w.ToScreen(CPoint(0, 0));
        if (origin.x != m.origin.x || origin.y != m.origin.y)
            d << "window at " << At({origin.x, origin.y}) << "; ";
        if (m_w.Dragging() || m_w.Ended()) d << "still moving, or ended; ";
        return d.str();
    }

    // The whole shape, point by point.
    std::string CompareShape() const {
        for (int y = 0; y < soak::kWindowSize.y; ++y)
            for (int x = 0; x < soak::kWindowSize.x; ++x)
                if (m_w.InShape(CPoint(x, y)) != m_model.InShape({x, y}))
                    return "the shape differs at " + At({x, y});
        return "";
    }

    // The LCD as the window shows it: unscaled at (54, 82), or 4 x from (0, 0).
    std::string ComparePicture() const {
        const CBitmap& s = m_w.Surface();
        for (int y = 0; y < LCD_HEIGHT * (m_model.zoomed ? 4 : 1); ++y) {
            for (int x = 0; x < LCD_WIDTH * (m_model.zoomed ? 4 : 1); ++x) {
                const COLORREF want =
                    m_model.zoomed ? g_bmpLcd.GetPixel(x / 4, y / 4) : g_bmpLcd.GetPixel(x, y);
                const Pt at = m_model.zoomed ? Pt{x, y} : Pt{54 + x, 82 + y};
                if (s.GetPixel(at.x, at.y) != want) return "window pixel " + At(at) + " is stale";
            }
        }
        return "";
    }

    ProbedDeviceDlg& m_dlg;
    HeadlessWindow& m_w;
    std::mt19937_64 m_rng;
    soak::Device m_model;
    int m_shapeChangesAtStart = 0;
    uint64_t m_presses = 0;
    std::string m_mismatch;
    std::deque<std::string> m_history;
};

long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(DeviceTest, RandomPressesKeysAndMovesFollowTheModel) {
    const uint64_t presses = EnvNumber("WRISTSIM_SOAK_PRESSES", 3000);
    uint64_t steps = 0;
    const uint64_t seed = EnvNumber("WRISTSIM_SOAK_SEED", std::random_device{}());
    SCOPED_TRACE("WRISTSIM_SOAK_SEED=" + std::to_string(seed));
    Run([&](ProbedDeviceDlg& dlg, HeadlessWindow& w) {
        w.PumpPaint();
        Soak soak(dlg, w, seed);
        for (; soak.Presses() < presses; ++steps) {
            const std::string diff = soak.Step(steps);
            ASSERT_EQ(diff, "") << "step " << steps << " of seed " << seed << ", the last steps:\n"
                                << soak.History();
        }
        // Return or Escape ends it, and nothing acts after that.
        const bool ok = seed % 2 == 0;
        w.Key(ok ? VK_RETURN : VK_ESCAPE);
        EXPECT_TRUE(w.Ended());
        const float before = g_fFahrenheit;
        w.Press(w.ToScreen(CPoint(103, 173)));
        w.Release();
        EXPECT_EQ(g_fFahrenheit, before);
        EXPECT_EQ(dlg.GetModalResult(), ok ? IDOK : IDCANCEL);
    });
    std::printf("soak: %llu presses in %llu steps, seed %llu, peak memory %ld KiB\n",
                static_cast<unsigned long long>(presses), static_cast<unsigned long long>(steps),
                static_cast<unsigned long long>(seed), PeakMemoryKb());
}

}  // namespace
