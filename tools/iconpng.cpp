// iconpng: writes the application icon's images as PNG files for the desktop's icon theme,
// which takes no .ico files. Run by the build: iconpng SIZE FILE.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/res/resources.h"
#include "platform/window/icon.h"
#include "res/resource.h"
#include "tools/image_file.h"

int main(int argc, char** argv) {
    int size = argc == 3 ? std::atoi(argv[1]) : 0;
    HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME), RT_GROUP_ICON);
    std::unique_ptr<IconImage> icon = res && size > 0
                                          ? DecodeIcon(LockResource(LoadResource(nullptr, res)),
                                                       SizeofResource(nullptr, res), size)
                                          : nullptr;
    if (!icon || icon->width != size) {
        std::fprintf(stderr, "iconpng: no %s image of the application icon\n",
                     argc == 3 ? argv[1] : "SIZE FILE:");
        return 2;
    }
    RgbaImage image{icon->width, icon->height, icon->pixels.data()};
    std::string error;
    if (!WriteImage(argv[2], image, &error)) {
        std::fprintf(stderr, "iconpng: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
