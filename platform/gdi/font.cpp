#include "platform/gdi/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "platform/gdi/builtin_font.h"
#include "platform/gdi/embedded_font.h"
#include "platform/gdi/freetype_font.h"

#ifdef WRISTSIM_FREETYPE_MODULES
// FreeType linked into the program: the modules the one face needs, and no others, so that
// neither the other drivers' code nor FREETYPE_PROPERTIES from the environment (which could
// change the glyphs) comes in. Drivers are declared by their first member, the module class.
extern "C" const FT_Module_Class sfnt_module_class, tt_driver_class, autofit_module_class,
    ft_raster1_renderer_class;
#endif

namespace {

// A FreeType library with the modules for the compiled-in face; nullptr if it cannot be had.
FT_Library NewLibrary() {
    FT_Library library = nullptr;
#ifdef WRISTSIM_FREETYPE_MODULES
    static FT_MemoryRec_ memory{
        nullptr, [](FT_Memory, long size) { return std::malloc(static_cast<size_t>(size)); },
        [](FT_Memory, void* block) { std::free(block); },
        [](FT_Memory, long, long size, void* block) {
            return std::realloc(block, static_cast<size_t>(size));
        }};
    if (FT_New_Library(&memory, &library) != 0) return nullptr;
    for (const FT_Module_Class* module : {&sfnt_module_class, &tt_driver_class,
                                          &autofit_module_class, &ft_raster1_renderer_class}) {
        if (FT_Add_Module(library, module) != 0) {
            FT_Done_Library(library);
            return nullptr;
        }
    }
    return library;
#else
    return FT_Init_FreeType(&library) == 0 ? library : nullptr;
#endif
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
        FT_Face face = Face();
        if (!face) return Builtin(lf);
        // The platform's mapper ranks pitch above the face name: a fixed-pitch request is
        // served by the monospace face whatever it names, and so is every other, as no other
        // face ships. Weight and slant cannot be honoured by the one regular face.
        const bool fixedPitch = (lf.lfPitchAndFamily & 0x3) == FIXED_PITCH;
        auto key = std::make_tuple(lf.lfHeight, lf.lfWidth, fixedPitch);
        auto it = m_fonts.find(key);
        if (it == m_fonts.end()) {
            std::shared_ptr<const RealizedFont> font =
                MakeFreeTypeFont(face, lf.lfHeight, lf.lfWidth, fixedPitch);
            // A size FreeType refuses is remembered as built-in, not retried on every call.
            it = m_fonts.emplace(key, font ? font : Builtin(lf)).first;
        }
        return it->second;
    }

    void ForceBuiltin(bool force) { m_forceBuiltin = force; }

    void UseFontData(const unsigned char* data, size_t size) {
        // Fonts already handed out keep their face: it stays open, only no longer served.
        if (m_face) m_retired.push_back(m_face);
        m_face = nullptr;
        m_faceTried = false;
        m_fonts.clear();
        m_data = data;
        m_size = size;
    }

private:
    Engine() = default;

    std::shared_ptr<const RealizedFont> Builtin(const LOGFONT& lf) {
        auto key = std::make_pair(lf.lfHeight, lf.lfWidth);
        auto it = m_builtin.find(key);
        if (it == m_builtin.end()) it = m_builtin.emplace(key, MakeBuiltinFont(lf)).first;
        return it->second;
    }

    // The compiled-in face, opened on first use; one FreeType refuses is never retried.
    FT_Face Face() {
        if (m_faceTried) return m_face;
        m_faceTried = true;
        if (!m_library) m_library = NewLibrary();
        if (!m_library || !m_data || m_size == 0) return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(m_library, m_data, static_cast<FT_Long>(m_size), 0, &face) != 0)
            return nullptr;
        if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
            FT_Done_Face(face);
            return nullptr;
        }
        m_face = face;
        return m_face;
    }

    bool m_forceBuiltin = false;
    const unsigned char* m_data = kEmbeddedFont;
    size_t m_size = kEmbeddedFontSize;
    bool m_faceTried = false;
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    std::vector<FT_Face> m_retired;
    std::map<std::tuple<int, int, bool>, std::shared_ptr<const RealizedFont>> m_fonts;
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

void FontEngineUseFontDataForTesting(const unsigned char* data, size_t size) {
    Engine::Get().UseFontData(data ? data : kEmbeddedFont, data ? size : kEmbeddedFontSize);
}
