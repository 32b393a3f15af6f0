// lcdshot: runs an LCD application's device window without a screen and writes what the LCD,
// or the whole window, shows, or holds it against a reference picture.
//
//   lcdshot [--key NAME]... [--click X,Y]... [--wait MS]... [--window] [--scale N]
//           [-o FILE] [--expect FILE [--diff FILE]]
//
// The window is initialised as on the screen (the LCD created and cleared, the application
// started); then, in the order given, each --key runs the application's entry for the key
// (left, right, up, down, side-lower, side-upper), each --click presses the window at window
// coordinates, through the hit test and the press handler exactly as the window does, and
// each --wait advances a virtual clock, running every tick of the application due by then.
// The same arguments always give the same picture: the 102 x 64 LCD, or with --window the
// 575 x 340 window (outside its shape transparent in PNG, black in PPM), each pixel as an
// N x N block, as PNG (FILE ending in .png) or binary PPM (.ppm). A click outside the
// window's current shape does nothing, as the window system never delivers such a press.
//
// The reference is read once the picture's size is known and only as far as that size: one
// of another size differs by its header alone. -o, --diff and --expect must be three files.
//
// Exit status: 0 when written (and equal to the --expect reference); 1 when the picture
// differs from the reference (the count of differing pixels and the first of them on
// stderr); 2 for any error, a missing or unreadable reference among them, with one line on
// stderr and no file written (an existing FILE is left as it was). A signal that ends the
// program while it writes leaves no file behind either. --help prints the usage.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "device/device_dlg.h"
#include "device/keys.h"
#include "lcd/lcd.h"
#include "platform/window/headless/headless.h"
#include "tools/compare.h"
#include "tools/image_file.h"
#include "tools/lcdshot_args.h"
#include "tools/same_file.h"

namespace {

// The LCD, or the window with what lies outside its shape transparent black. The pixels are
// asked for without throwing, so a picture too large for the memory there is (up to 800 MB
// at the largest scale) is an error of its own: false, and nothing is allocated.
struct Picture {
    RgbaImage image;
    std::unique_ptr<uint32_t[]> pixels;
};

bool TakePicture(const HeadlessWindow& w, bool window, int scale, Picture* picture) {
    const int width = window ? w.Width() : LCD_WIDTH, height = window ? w.Height() : LCD_HEIGHT;
    RgbaImage& image = picture->image;
    image = RgbaImage{width * scale, height * scale, nullptr};
    picture->pixels.reset(new (std::nothrow)
                              uint32_t[static_cast<size_t>(image.width) * image.height]);
    if (!picture->pixels) return false;
    image.pixels = picture->pixels.get();
    uint32_t* pixels = picture->pixels.get();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            CPoint p(x / scale, y / scale);
            uint32_t pixel = 0;
            if (!window)
                pixel = 0xFF000000u | g_bmpLcd.Row(p.y)[p.x];
            else if (w.InShape(p))
                pixel = 0xFF000000u | w.Surface().Row(p.y)[p.x];
            pixels[static_cast<size_t>(y) * image.width + x] = pixel;
        }
    }
    return true;
}

void Play(const Options& options, HeadlessWindow& w) {
    w.PumpPaint();
    for (const Action& a : options.actions) {
        if (a.waitMs >= 0) {
            w.Wait(static_cast<uint32_t>(a.waitMs));
        } else if (a.key) {
            DevicePressKey(*a.key);
            w.Expose();
        } else if (w.InShape(a.click)) {
            w.Press(w.ToScreen(a.click));
            w.Release();
        }
        w.PumpPaint();
    }
}

}  // namespace

CWinApp theShotApp;

namespace {

int Fail(const std::string& error) {
    std::fprintf(stderr, "lcdshot: %s\n", error.c_str());
    return 2;
}

// Holds the picture against the reference: 0 equal, 1 not, 2 for a diff that cannot be
// written.
int Expect(const Options& options, const RgbaImage& reference, const RgbaImage& picture) {
    std::string error;
    const bool withAlpha = ImageFormatOf(options.expect) == ImageFormat::Png;
    const Comparison c = ComparePictures(reference, picture, withAlpha);
    if (!options.diff.empty()) {
        const std::vector<uint32_t> diff = DiffPicture(reference, picture, withAlpha);
        const RgbaImage& size = c.sameSize ? reference : picture;
        if (!WriteImage(options.diff, {size.width, size.height, diff.data()}, &error))
            return Fail(error);
    }
    if (c.sameSize && c.differing == 0) return 0;
    std::fprintf(stderr, "lcdshot: the picture differs from %s: %s\n", options.expect.c_str(),
                 DescribeComparison(c, reference, picture).c_str());
    return 1;
}

// A picture written over its reference, or over the other picture, would lose it: the names
// must be distinct files, whatever their spelling.
bool DistinctFiles(const Options& options, std::string* error) {
    struct Name {
        const char* flag;
        const std::string& name;
        FileUse use;
    };
    const Name names[] = {{"-o", options.output, FileUse::Replace},
                          {"--diff", options.diff, FileUse::Replace},
                          {"--expect", options.expect, FileUse::Read}};
    for (size_t i = 0; i < 3; ++i) {
        for (size_t j = i + 1; j < 3; ++j) {
            const Name &a = names[i], &b = names[j];
            if (a.name.empty() || b.name.empty() || !NameTheSameFile(a.name, a.use, b.name, b.use))
                continue;
            *error = std::string(a.flag) + " '" + a.name + "' and " + b.flag + " '" + b.name +
                     "' are the same file: nothing is written";
            return false;
        }
    }
    return true;
}

int Run(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(Usage().c_str(), stderr);
        return 2;
    }
    Options options;
    std::string error;
    if (!ParseArguments(argc, argv, &options, &error)) return Fail(error);
    if (options.help) {
        std::fputs(Usage().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 2;
    }
    if (!DistinctFiles(options, &error)) return Fail(error);
    HeadlessBackend backend;
    AfxSetBackend(&backend);
    CDeviceDlg dlg;
    Picture picture;
    RgbaImage reference;
    std::vector<uint32_t> referencePixels;
    ReadOutcome referenceRead = ReadOutcome::Read;
    bool taken = false, tooLarge = false;
    backend.SetModalScript([&](HeadlessWindow& w) {
        // The reference first, once the picture's size is known, which bounds what it may
        // decode: without one nothing is played and nothing is written.
        if (!options.expect.empty()) {
            const int width = options.window ? w.Width() : LCD_WIDTH;
            const int height = options.window ? w.Height() : LCD_HEIGHT;
            referenceRead = ReadImage(options.expect, width * options.scale, height * options.scale,
                                      &reference, &referencePixels, &error);
            if (referenceRead == ReadOutcome::Failed) return;
        }
        Play(options, w);
        taken = TakePicture(w, options.window, options.scale, &picture);
        tooLarge = !taken;
    });
    const bool ran = dlg.DoModal() != -1;
    AfxSetBackend(nullptr);
    if (referenceRead == ReadOutcome::Failed) return Fail(error);
    if (tooLarge)
        return Fail("not enough memory for a " + std::to_string(picture.image.width) + " x " +
                    std::to_string(picture.image.height) + " picture");
    if (!ran || !taken) return Fail("the device window could not be made");
    if (!options.output.empty() && !WriteImage(options.output, picture.image, &error))
        return Fail(error);
    return options.expect.empty() ? 0 : Expect(options, reference, picture.image);
}

}  // namespace

int main(int argc, char** argv) {
    // Running out of memory anywhere else (the window, the writer) ends the same way.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        return Fail("out of memory");
    }
}
