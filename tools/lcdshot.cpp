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
// (.ppm). Any error gives one line on stderr, exit status 2 and no file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "converter/keys.h"
#include "device/device_dlg.h"
#include "lcd/lcd.h"
#include "platform/window/headless.h"
#include "tools/image_file.h"

namespace {

constexpr int kMaxScale = 32;

struct Action {
    void (*key)();  // nullptr: a click
    CPoint click;
};

struct Options {
    std::vector<Action> actions;
    bool window = false;
    int scale = 1;
    std::string output;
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

// The LCD, or the window with what lies outside its shape transparent black.
RgbaImage Picture(const HeadlessWindow& w, bool window, int scale) {
    int width = window ? w.Width() : LCD_WIDTH, height = window ? w.Height() : LCD_HEIGHT;
    RgbaImage image{width * scale, height * scale, {}};
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            CPoint p(x / scale, y / scale);
            uint32_t pixel = 0;
            if (!window)
                pixel = 0xFF000000u | g_bmpLcd.Row(p.y)[p.x];
            else if (w.InShape(p))
                pixel = 0xFF000000u | w.Surface().Row(p.y)[p.x];
            image.pixels[static_cast<size_t>(y) * image.width + x] = pixel;
        }
    }
    return image;
}

void Play(const Options& options, HeadlessWindow& w) {
    w.PumpPaint();
    for (const Action& a : options.actions) {
        if (a.key) {
            a.key();
            w.Expose();
        } else {
            w.Press(w.ToScreen(a.click));
            w.Release();
        }
        w.PumpPaint();
    }
}

}  // namespace

CWinApp theShotApp;

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseArguments(argc, argv, &options, &error)) {
        std::fprintf(stderr, "lcdshot: %s\n", error.c_str());
        return 2;
    }
    HeadlessBackend backend;
    AfxSetBackend(&backend);
    CDeviceDlg dlg;
    RgbaImage picture;
    backend.SetModalScript([&](HeadlessWindow& w) {
        Play(options, w);
        picture = Picture(w, options.window, options.scale);
    });
    if (dlg.DoModal() == -1 || picture.pixels.empty()) {
        std::fprintf(stderr, "lcdshot: the device window could not be made\n");
        return 2;
    }
    if (!WriteImage(options.output, picture, &error)) {
        std::fprintf(stderr, "lcdshot: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
