// iconpng: writes the application icon's images as PNG files for the desktop's icon theme,
// which takes no .ico files. Run by the build: iconpng SIZE FILE. The sizes the icon resource
// holds (16 and 32) are its own images; any other size up to 1024 is drawn from the icon's
// shapes, never scaled from a smaller image.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/res/resources.h"
#include "platform/window/icon.h"
#include "res/resource.h"
#include "res/skingen/icon_drawing.h"
#include "tools/image_file.h"

namespace {

// The resource's image of exactly this size, or nothing.
std::vector<uint32_t> ResourceImage(int size) {
    HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME), RT_GROUP_ICON);
    std::unique_ptr<IconImage> icon = res ? DecodeIcon(LockResource(LoadResource(nullptr, res)),
                                                       SizeofResource(nullptr, res), size)
                                          : nullptr;
    if (!icon || icon->width != size || icon->height != size) return {};
    return icon->pixels;
}

}  // namespace

int main(int argc, char** argv) {
    int size = argc == 3 ? std::atoi(argv[1]) : 0;
    std::vector<uint32_t> pixels = size > 0 ? ResourceImage(size) : std::vector<uint32_t>{};
    if (pixels.empty()) pixels = skingen::DrawIcon(size);
    if (pixels.empty()) {
        std::fprintf(stderr, "iconpng: no %s image of the application icon\n",
                     argc == 3 ? argv[1] : "SIZE FILE:");
        return 2;
    }
    RgbaImage image{size, size, pixels.data()};
    std::string error;
    if (!WriteImage(argv[2], image, &error)) {
        std::fprintf(stderr, "iconpng: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
