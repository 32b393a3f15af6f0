// skingen: draws the device picture and the icon and writes the program's resource files.
//
//   skingen OUTDIR [--preview DIR]
//
// writes OUTDIR/skin.bmp, OUTDIR/device.ico and OUTDIR/background.rgn; with --preview also
// DIR/skin.ppm (three times enlarged) and DIR/icon32.ppm, DIR/icon16.ppm (eight times) to look
// at. The output depends on nothing but this program, so the committed files can be checked
// against a fresh run.
#include <cstdio>
#include <cstring>
#include <string>

#include "res/skingen/canvas.h"
#include "res/skingen/formats.h"
#include "res/skingen/icon.h"
#include "res/skingen/outline.h"
#include "res/skingen/skin.h"

namespace {

using namespace skingen;

// The picture's silhouette must be the outline: painted inside, backdrop outside. Checked
// here so that a painting slip fails the run instead of producing a mismatched pair.
bool MatchesOutline(const Canvas& c, const std::vector<uint32_t>& palette) {
    for (size_t i = 1; i < palette.size(); ++i)
        if (palette[i] == kBackdropRgb) {
            std::fprintf(stderr, "skingen: palette entry %zu is the backdrop grey\n", i);
            return false;
        }
    Mask outline = OutlineMask(c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (outline.At(x, y) != (c.MaterialAt(x, y) != Material::kBackdrop)) {
                std::fprintf(stderr, "skingen: pixel (%d,%d) disagrees with the outline\n", x, y);
                return false;
            }
    return true;
}

std::vector<uint32_t> IconRgb(const IconImage& im) {
    std::vector<uint32_t> rgb;
    for (size_t i = 0; i < im.colours.size(); ++i)
        rgb.push_back(im.transparent[i] ? kBackdropRgb : StandardColours()[im.colours[i]]);
    return rgb;
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (WriteFile(path, bytes)) return true;
    std::fprintf(stderr, "skingen: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, preview;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc) {
            preview = argv[++i];
        } else if (out.empty() && argv[i][0] != '-') {
            out = argv[i];
        } else {
            out.clear();
            break;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: skingen OUTDIR [--preview DIR]\n");
        return 2;
    }
    Canvas skin = PaintSkin();
    std::vector<uint32_t> palette = SkinPalette();
    if (!MatchesOutline(skin, palette)) return 1;
    std::vector<uint8_t> indices = skin.Indices();
    std::vector<IconImage> icons = {Icon32(), Icon16()};
    bool ok = Write(out + "/skin.bmp", BmpFile(skin.Width(), skin.Height(), palette, indices)) &&
              Write(out + "/device.ico", IcoFile(icons)) &&
              Write(out + "/background.rgn", OutlineRegionData());
    if (ok && !preview.empty()) {
        std::vector<uint32_t> rgb;
        for (uint8_t i : indices)
            rgb.push_back(palette[i]);
        ok = Write(preview + "/skin.ppm", PpmFile(skin.Width(), skin.Height(), rgb, 3)) &&
             Write(preview + "/icon32.ppm", PpmFile(32, 32, IconRgb(icons[0]), 8)) &&
             Write(preview + "/icon16.ppm", PpmFile(16, 16, IconRgb(icons[1]), 8));
    }
    return ok ? 0 : 1;
}
