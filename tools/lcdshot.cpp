// lcdshot: runs the device window without a screen and writes what the LCD, or the whole
// window, shows.
//
//   lcdshot [--key NAME]... [--click X,Y]... [--window] [--scale N] -o FILE
//
// The window is initialised as on the screen (the LCD created and cleared, the converter
// started); then each --key runs its converter action (left, right, up, down, side-lower,
// side-upper) and each --click presses the window at window coordinates, through the hit test
// and the press handler exactly as the window does, in the order given. Written is the
// 102 x 64 LCD, or with --window the 575 x 340 window (outside its shape transparent in PNG,
// black in PPM), each pixel as an N x N block, as PNG (FILE ending in .png) or binary PPM
// (.ppm). A click outside the window's current shape does nothing, as the window system
// never delivers such a press. Any error, running out of memory or disk space among them,
// gives one line on stderr, exit status 2 and no file (an existing FILE is left as it was).
// --help prints the usage and exits 0; without arguments the usage goes to stderr, status 2.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "converter/keys.h"
#include "device/device_dlg.h"
#include "lcd/lcd.h"
#include "platform/window/headless/headless.h"
#include "tools/image_file.h"

namespace {

constexpr int kMaxScale = 32;

constexpr char kUsage[] =
    "usage: lcdshot [--key NAME]... [--click X,Y]... [--window] [--scale N] -o FILE\n"
    "Runs the converter without a screen and writes what the LCD shows.\n"
    "  --key NAME   runs a key: left, right, up, down, side-lower, side-upper\n"
    "  --click X,Y  presses the window at window coordinates, as the window does\n"
    "  --window     writes the whole 575 x 340 window instead of the 102 x 64 LCD\n"
    "  --scale N    writes each pixel as an N x N block, N from 1 to 32\n"
    "  -o FILE      the picture to write, a name ending in .png or .ppm\n"
    "Keys and clicks run in the order given. Errors: one line on stderr, exit status 2.\n";

struct Action {
    void (*key)();  // nullptr: a click
    CPoint click;
};

struct Options {
    std::vector<Action> actions;
    bool window = false;
    int scale = 0;  // 0 until --scale is given; 1 without one
    std::string output;
    bool help = false;
};

// "left, right, ...": the key names, for a message.
std::string KeyNames() {
    std::string names;
    for (const ConvKey& k : CONV_KEYS)
        names += (names.empty() ? "" : ", ") + std::string(k.name);
    return names;
}

bool ParseScale(const char* text, int* scale) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 1 || v > kMaxScale) return false;
    *scale = static_cast<int>(v);
    return true;
}

bool ParsePoint(const char* text, CPoint* point) {
    long v[2];
    const char* p = text;
    for (int i = 0; i < 2; ++i) {
        char* end = nullptr;
        v[i] = std::strtol(p, &end, 10);
        if (end == p || v[i] < -100000 || v[i] > 100000) return false;
        if (*end != (i == 0 ? ',' : '\0')) return false;
        p = end + 1;
    }
    *point = CPoint(static_cast<int>(v[0]), static_cast<int>(v[1]));
    return true;
}

// Fills *options from the command line; false with a one-line reason in *error.
bool ParseArguments(int argc, char** argv, Options* options, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        bool takesValue = arg == "--key" || arg == "--click" || arg == "--scale" || arg == "-o";
        if (takesValue && !hasValue) {
            *error = arg + " needs a value";
            return false;
        }
        if (arg == "--key") {
            const ConvKey* key = ConvKeyByName(argv[++i]);
            if (!key) {
                *error = std::string("unknown key '") + argv[i] + "' (" + KeyNames() + ")";
                return false;
            }
            options->actions.push_back({key->action, CPoint()});
        } else if (arg == "--click") {
            CPoint at;
            if (!ParsePoint(argv[++i], &at)) {
                *error = std::string("bad click '") + argv[i] + "' (window coordinates X,Y)";
                return false;
            }
            options->actions.push_back({nullptr, at});
        } else if (arg == "--window") {
            options->window = true;
        } else if (arg == "--help" || arg == "-h") {
            options->help = true;
            return true;
        } else if ((arg == "--scale" && options->scale) ||
                   (arg == "-o" && !options->output.empty())) {
            *error = arg + " given twice";
            return false;
        } else if (arg == "--scale") {
            if (!ParseScale(argv[++i], &options->scale)) {
                *error = std::string("bad scale '") + argv[i] + "' (a whole number from 1 to " +
                         std::to_string(kMaxScale) + ")";
                return false;
            }
        } else if (arg == "-o") {
            options->output = argv[++i];
        } else {
            *error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    if (!options->scale) options->scale = 1;
    if (options->output.empty()) {
        *error = "no output file (-o FILE)";
        return false;
    }
    if (ImageFormatOf(options->output) == ImageFormat::Unknown) {
        *error = "the output file's name must end in .png or .ppm";
        return false;
    }
    return true;
}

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
        if (a.key) {
            a.key();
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

int Run(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    Options options;
    std::string error;
    if (!ParseArguments(argc, argv, &options, &error)) return Fail(error);
    if (options.help) {
        std::fputs(kUsage, stdout);
        return std::fflush(stdout) == 0 ? 0 : 2;
    }
    HeadlessBackend backend;
    AfxSetBackend(&backend);
    CDeviceDlg dlg;
    Picture picture;
    bool taken = false, tooLarge = false;
    backend.SetModalScript([&](HeadlessWindow& w) {
        Play(options, w);
        taken = TakePicture(w, options.window, options.scale, &picture);
        tooLarge = !taken;
    });
    const bool ran = dlg.DoModal() != -1;
    AfxSetBackend(nullptr);
    if (tooLarge)
        return Fail("not enough memory for a " + std::to_string(picture.image.width) + " x " +
                    std::to_string(picture.image.height) + " picture");
    if (!ran || !taken) return Fail("the device window could not be made");
    if (!WriteImage(options.output, picture.image, &error)) return Fail(error);
    return 0;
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
