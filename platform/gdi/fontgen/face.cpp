#include "platform/gdi/fontgen/face.h"

#include FT_MODULE_H

#include <cstdlib>
#include <initializer_list>

#ifdef WRISTSIM_FREETYPE_MODULES
// FreeType linked into the generator: the modules the one face needs, and no others.
// Drivers are declared by their first member, the module class.
extern "C" const FT_Module_Class sfnt_module_class, tt_driver_class, autofit_module_class,
    ft_raster1_renderer_class;
#endif

namespace {

// A library with the modules for the face and the default properties; nullptr if it cannot be
// had. FT_Init_FreeType is not used, as it reads FREETYPE_PROPERTIES.
FT_Library NewLibrary() {
    static FT_MemoryRec_ memory{
        nullptr, [](FT_Memory, long size) { return std::malloc(static_cast<size_t>(size)); },
        [](FT_Memory, void* block) { std::free(block); },
        [](FT_Memory, long, long size, void* block) {
            return std::realloc(block, static_cast<size_t>(size));
        }};
    FT_Library library = nullptr;
    if (FT_New_Library(&memory, &library) != 0) return nullptr;
#ifdef WRISTSIM_FREETYPE_MODULES
    for (const FT_Module_Class* module : {&sfnt_module_class, &tt_driver_class,
                                          &autofit_module_class, &ft_raster1_renderer_class}) {
        if (FT_Add_Module(library, module) != 0) {
            FT_Done_Library(library);
            return nullptr;
        }
    }
#else
    FT_Add_Default_Modules(library);
#endif
    return library;
}

}  // namespace

FT_Face OpenFace(const unsigned char* data, size_t size) {
    static FT_Library library = NewLibrary();
    if (!library || !data || size == 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(size), 0, &face) != 0)
        return nullptr;
    if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}
