/*
 * Answers font requests from a process-wide cache, filling it on a miss with either an unpacked
 * baked table or the built-in font. RealizeFont goes through the one Engine, which tries its
 * cache, then the tables, then the fallback. DefaultFont keeps a font of its own outside the
 * Engine, so forcing the built-in font does not touch it. Callers share ownership of what they
 * get.
 */
#include "platform/gdi/font.h"

#include <array>
#include <map>
#include <tuple>
#include <vector>

#include "platform/gdi/builtin_font.h"
#include "platform/gdi/font_tables.h"

namespace {

// A font from the tables, unpacked once into the one-byte-per-pixel form glyph images use.
class BakedRealizedFont : public RealizedFont {
public:
    explicit BakedRealizedFont(const BakedFont& font) : m_font(font) {
        for (int c = 0; c < 256; ++c) {
            const BakedGlyph& g = font.glyphs[c];
            m_offsets[c] = m_pixels.size();
            const int n = g.width * g.rows;
            // Bits run on across row ends, so i counts pixels of the whole glyph: i = 10 is bit 5
            // of the glyph's second byte.
            for (int i = 0; i < n; ++i)
                m_pixels.push_back((kBakedBits[g.bits + i / 8] >> (7 - i % 8)) & 1);
        }
    }

    int Ascent() const override { return m_font.ascent; }
    int Descent() const override { return m_font.descent; }
    int Advance(unsigned char c) const override { return m_font.glyphs[c].advance; }
    GlyphImage Glyph(unsigned char c) const override {
        const BakedGlyph& g = m_font.glyphs[c];
        // Points into m_pixels, which does not change after the constructor, so the image stays
        // valid as long as this font does.
        return GlyphImage{g.left, g.top, g.width, g.rows, m_pixels.data() + m_offsets[c]};
    }
    int UnderlineOffset() const override { return m_font.underlineOffset; }
    int UnderlineThickness() const override { return m_font.underlineThickness; }
    bool IsBuiltin() const override { return false; }

private:
    // Held by reference, so the table must outlive the font; the static kBakedFonts does.
    const BakedFont& m_font;
    std::vector<uint8_t> m_pixels;
    std::array<size_t, 256> m_offsets{};
};

// The table for exactly this request; nullptr when none answers it.
const BakedFont* FindTable(int lfHeight, int lfWidth, bool fixedPitch) {
    for (size_t i = 0; i < kBakedFontCount; ++i) {
        const BakedFont& f = kBakedFonts[i];
        // Only an exact match counts, with no nearest size: heights 12 and -12 are different
        // requests.
        if (f.lfHeight == lfHeight && f.lfWidth == lfWidth && f.fixedPitch == fixedPitch) return &f;
    }
    return nullptr;
}

// The engine's state lives for the whole process, as the platform's font cache does. It is
// never destroyed, so no text drawn late during exit can meet a freed font.
class Engine {
public:
    static Engine& Get() {
        static Engine& engine = *new Engine;
        return engine;
    }

    std::shared_ptr<const RealizedFont> Realize(const LOGFONT& lf) {
        // Returns before m_fonts is consulted or filled, so forced fonts never enter that cache
        // and table fonts come back once forcing is switched off.
        if (m_forceBuiltin) return Builtin(lf);
        const bool fixedPitch = (lf.lfPitchAndFamily & 0x3) == FIXED_PITCH;
        // The key holds the same three fields FindTable compares, so a cached font answers just
        // the requests its table would.
        auto key = std::make_tuple(lf.lfHeight, lf.lfWidth, fixedPitch);
        auto it = m_fonts.find(key);
        if (it != m_fonts.end()) return it->second;
        const BakedFont* table = FindTable(lf.lfHeight, lf.lfWidth, fixedPitch);
        std::shared_ptr<const RealizedFont> font;
        if (table) {
            font = std::make_shared<BakedRealizedFont>(*table);
        } else {
            font = Builtin(lf);
            // Reached only on a cache miss, so repeating a request does not count again. Two
            // requests differing only in pitch count twice, though Builtin gives both the same
            // font.
            ++m_fallbacks;
        }
        return m_fonts.emplace(key, font).first->second;
    }

    void ForceBuiltin(bool force) { m_forceBuiltin = force; }
    int Fallbacks() const { return m_fallbacks; }

private:
    Engine() = default;

    std::shared_ptr<const RealizedFont> Builtin(const LOGFONT& lf) {
        // Requests of equal height and width share one font, built from whichever LOGFONT came
        // first.
        auto key = std::make_pair(lf.lfHeight, lf.lfWidth);
        auto it = m_builtin.find(key);
        if (it == m_builtin.end()) it = m_builtin.emplace(key, MakeBuiltinFont(lf)).first;
        return it->second;
    }

    bool m_forceBuiltin = false;
    int m_fallbacks = 0;
    std::map<std::tuple<int, int, bool>, std::shared_ptr<const RealizedFont>> m_fonts;
    std::map<std::pair<int, int>, std::shared_ptr<const RealizedFont>> m_builtin;
};

}  // namespace

std::shared_ptr<const RealizedFont> RealizeFont(const LOGFONT& request) {
    return Engine::Get().Realize(request);
}

std::shared_ptr<const RealizedFont> DefaultFont() {
    // The shared_ptr itself is on the heap and never deleted, so its reference keeps the font
    // alive through exit.
    static const std::shared_ptr<const RealizedFont>& font =
        *new std::shared_ptr<const RealizedFont>(MakeBuiltinFont(LOGFONT()));
    return font;
}

void FontEngineForceBuiltin(bool force) {
    Engine::Get().ForceBuiltin(force);
}

int FontEngineFallbacks() {
    return Engine::Get().Fallbacks();
}
