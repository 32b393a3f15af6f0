#include "platform/gdi/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/gdi/builtin_font.h"
#include "platform/gdi/freetype_font.h"

namespace {

struct FontFile {
    std::string path;
    int index = 0;
    bool operator<(const FontFile& o) const {
        return std::tie(path, index) < std::tie(o.path, o.index);
    }
};

// What fontconfig is asked for. The platform's mapper weighs a pitch mismatch above a face
// name mismatch, so a fixed-pitch request only ever gets a monospace font: the named face if
// it is one, else Liberation Mono, else any other.
struct Query {
    bool fixedPitch;
    std::string face;
    int weight;
    bool italic;
    bool operator<(const Query& o) const {
        return std::tie(fixedPitch, face, weight, italic) <
               std::tie(o.fixedPitch, o.face, o.weight, o.italic);
    }
};

Query QueryOf(const LOGFONT& lf) {
    size_t n = 0;
    while (n < sizeof lf.lfFaceName && lf.lfFaceName[n])
        ++n;
    return Query{(lf.lfPitchAndFamily & 0x3) == FIXED_PITCH, std::string(lf.lfFaceName, n),
                 lf.lfWeight > 0 && lf.lfWeight <= 1000 ? lf.lfWeight : FW_NORMAL,
                 lf.lfItalic != 0};
}

bool IsMonospace(FcPattern* font) {
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    return spacing == FC_MONO || spacing == FC_CHARCELL;
}

std::optional<FontFile> Lookup(FcConfig* config, const Query& q) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    auto family = [&](const char* name) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
    };
    if (!q.face.empty()) family(q.face.c_str());
    if (q.fixedPitch) {
        family("Liberation Mono");
        family("monospace");
        FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    } else {
        family("sans-serif");
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(q.weight));
    FcPatternAddInteger(pattern, FC_SLANT, q.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!sorted) return std::nullopt;
    std::optional<FontFile> found;
    for (int i = 0; i < sorted->nfont && !found; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcChar8* file = nullptr;
        FcBool scalable = FcFalse;
        int index = 0;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        if (!scalable || (q.fixedPitch && !IsMonospace(font))) continue;
        found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcFontSetDestroy(sorted);
    return found;
}

// The engine's state lives for the whole process, as the platform's font cache does. It is
// never destroyed, so no text drawn late during exit can meet a closed face.
class Engine {
public:
    static Engine& Get() {
        static Engine& engine = *new Engine;
        return engine;
    }

    std::shared_ptr<const RealizedFont> Realize(const LOGFONT& lf) {
        if (m_forceBuiltin) return Builtin(lf);
        const Query query = QueryOf(lf);
        std::optional<FontFile> file = Find(query);
        FT_Face face = file ? Face(*file) : nullptr;
        if (!face) return Builtin(lf);
        auto key = std::make_tuple(*file, lf.lfHeight, lf.lfWidth, query.fixedPitch);
        auto it = m_fonts.find(key);
        if (it == m_fonts.end()) {
            std::shared_ptr<const RealizedFont> font =
                MakeFreeTypeFont(face, lf.lfHeight, lf.lfWidth, query.fixedPitch);
            // A size FreeType refuses is remembered as built-in, not retried on every call.
            it = m_fonts.emplace(key, font ? font : Builtin(lf)).first;
        }
        return it->second;
    }

    void ForceBuiltin(bool force) { m_forceBuiltin = force; }
    // Later lookups, if any, find nothing: fonts already found stay usable.
    void ReleaseConfig() {
        if (m_config) FcConfigDestroy(m_config);
        m_config = nullptr;
    }

private:
    Engine() = default;

    std::shared_ptr<const RealizedFont> Builtin(const LOGFONT& lf) {
        auto key = std::make_pair(lf.lfHeight, lf.lfWidth);
        auto it = m_builtin.find(key);
        if (it == m_builtin.end()) it = m_builtin.emplace(key, MakeBuiltinFont(lf)).first;
        return it->second;
    }

    std::optional<FontFile> Find(const Query& q) {
        auto it = m_lookups.find(q);
        if (it != m_lookups.end()) return it->second;
        if (!m_fcTried) {
            m_fcTried = true;
            m_config = FcInitLoadConfigAndFonts();
            // Unlike FreeType's faces the configuration is given back at exit: fontconfig
            // keeps offsets rather than pointers, which leak checkers cannot follow.
            if (m_config) std::atexit([] { Engine::Get().ReleaseConfig(); });
        }
        std::optional<FontFile> found;
        if (m_config) found = Lookup(m_config, q);
        m_lookups.emplace(q, found);
        return found;
    }

    // Each file is opened once; a file FreeType cannot use is remembered as such.
    FT_Face Face(const FontFile& file) {
        auto it = m_faces.find(file);
        if (it != m_faces.end()) return it->second;
        if (!m_ftTried) {
            m_ftTried = true;
            if (FT_Init_FreeType(&m_library) != 0) m_library = nullptr;
        }
        FT_Face face = nullptr;
        if (m_library && FT_New_Face(m_library, file.path.c_str(), file.index, &face) == 0) {
            if (FT_IS_SCALABLE(face)) {
                FT_Select_Charmap(face, FT_ENCODING_UNICODE);
            } else {
                FT_Done_Face(face);
                face = nullptr;
            }
        } else {
            face = nullptr;
        }
        m_faces.emplace(file, face);
        return face;
    }

    bool m_forceBuiltin = false;
    bool m_fcTried = false;
    bool m_ftTried = false;
    FcConfig* m_config = nullptr;
    FT_Library m_library = nullptr;
    std::map<Query, std::optional<FontFile>> m_lookups;
    std::map<FontFile, FT_Face> m_faces;
    std::map<std::tuple<FontFile, int, int, bool>, std::shared_ptr<const RealizedFont>> m_fonts;
    std::map<std::pair<int, int>, std::shared_ptr<const RealizedFont>> m_builtin;
};

}  // namespace

std::shared_ptr<const RealizedFont> RealizeFont(const LOGFONT& request) {
    return Engine::Get().Realize(request);
}

std::shared_ptr<const RealizedFont> DefaultFont() {
    static const std::shared_ptr<const RealizedFont>& font =
        *new std::shared_ptr<const RealizedFont>(MakeBuiltinFont(LOGFONT()));
    return font;
}

void FontEngineForceBuiltin(bool force) {
    Engine::Get().ForceBuiltin(force);
}
