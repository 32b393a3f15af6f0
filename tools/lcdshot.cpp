// lcdshot: runs an LCD application's device window without a screen and writes what the LCD,
// or the whole window, shows, or holds it against a reference picture.
//
//   lcdshot [--key NAME]... [--click X,Y]... [--wait MS]... [--window] [--scale N]
//           [--time TIME] [--store DIR] [-o FILE] [--expect FILE [--diff FILE]] [--gif FILE]
//           [@FILE]...
//
// The window is initialised as on the screen (the LCD created and cleared, the application
// started); then, in the order given, each --key runs the application's entry for the key
// (left, right, up, down, side-lower, side-upper), each --click presses the window at window
// coordinates, through the hit test and the press handler exactly as the window does, and
// each --wait advances a virtual clock, running every tick of the application due by then.
// The application's time of day (LcdNow) is that clock, started at --time (or at one fixed
// time); its settings are kept in memory, or in the folder --store names.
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
// stderr and no file written (an existing FILE is left as it was); 5 for an application that
// cannot be run as written (lcd_app.h), with its one line. A signal that ends the program
// while it writes leaves no file behind either. --help prints the usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "device/device_dlg.h"
#include "device/keys.h"
#include "device/the_app.h"
#include "lcd/clock.h"
#include "lcd/folder_store.h"
#include "lcd/lcd.h"
#include "platform/window/headless/headless.h"
#include "tools/arg_file.h"
#include "tools/compare.h"
#include "tools/gif_file.h"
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

// How long the frame before step `next` shows in the animation: the wait that is that step,
// half a second before a key or a click, two seconds at the end before it starts again.
long FrameDelayMs(const Options& options, size_t next) {
    if (next == options.actions.size()) return 2000;
    const long wait = options.actions[next].waitMs;
    return wait >= 0 ? wait : 500;
}

// Plays the steps; `frame` is called once the window has painted, at the start and after
// each step, with the index of the step that comes next.
template <class Frame>
void Play(const Options& options, HeadlessWindow& w, Frame frame) {
    w.PumpPaint();
    frame(size_t{0});
    for (size_t i = 0; i < options.actions.size(); ++i) {
        const Action& a = options.actions[i];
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
        frame(i + 1);
    }
}

}  // namespace

CWinApp theShotApp;

// The program's name, as wristsim_add_app gave it: every message starts with it.
extern const char kLcdshotProgram[];

namespace {

// The application's time of day: the start, and the back end's virtual clock since.
int64_t g_startMs = 0;
const HeadlessBackend* g_clockBackend = nullptr;

int64_t VirtualClock() {
    return g_startMs + static_cast<int64_t>(g_clockBackend ? g_clockBackend->Now() : 0);
}

int Fail(const std::string& error) {
    std::fprintf(stderr, "%s: %s\n", kLcdshotProgram, error.c_str());
    return 2;
}

// Holds the picture against the reference: 0 equal, 1 not, 2 for a diff that cannot be
// written. The diff is written only when the pictures differ, and named in the message; a
// screen test's environment names the command that writes its references anew.
int Expect(const Options& options, const RgbaImage& reference, const RgbaImage& picture) {
    std::string error;
    const bool withAlpha = ImageFormatOf(options.expect) == ImageFormat::Png;
    const Comparison c = ComparePictures(reference, picture, withAlpha);
    if (c.sameSize && c.differing == 0) return 0;
    std::string shown;
    if (!options.diff.empty()) {
        const Diff diff = DiffPicture(reference, picture, withAlpha);
        if (!WriteImage(options.diff, {diff.width, diff.height, diff.pixels.data()}, &error))
            return Fail(error);
        shown = "; the difference, enlarged, is " + options.diff +
                (c.sameSize ? " (red: ink only in the reference, blue: only in the new picture)"
                            : " (all red)");
    }
    std::fprintf(stderr, "%s: the picture differs from %s: %s%s\n", kLcdshotProgram,
                 options.expect.c_str(), DescribeComparison(c, reference, picture).c_str(),
                 shown.c_str());
    if (const char* remake = std::getenv("WRISTSIM_SCREENS_REMAKE"))
        std::fprintf(stderr, "%s: if the change is meant, write the references anew: %s\n",
                     kLcdshotProgram, remake);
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
                          {"--gif", options.gif, FileUse::Replace},
                          {"--expect", options.expect, FileUse::Read}};
    const size_t count = sizeof names / sizeof names[0];
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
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
    std::vector<std::string> args;
    if (!ExpandArgumentFiles(argc, argv, &args, &error)) return Fail(error);
    std::vector<char*> expanded;
    for (std::string& arg : args)
        expanded.push_back(arg.data());
    expanded.push_back(nullptr);
    if (!ParseArguments(static_cast<int>(args.size()), expanded.data(), &options, &error))
        return Fail(error);
    if (options.help) {
        std::fputs(Usage().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 2;
    }
    if (!DistinctFiles(options, &error)) return Fail(error);
    const std::string problem = LcdAppProblem();
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", kLcdshotProgram, problem.c_str());
        return kExitBadApp;
    }
    HeadlessBackend backend;
    AfxSetBackend(&backend);
    g_startMs = options.startMs;
    g_clockBackend = &backend;
    LcdSetClockSource(VirtualClock);
    LcdFolderStore folder(options.store);
    if (!options.store.empty()) LcdSetStore(&folder);
    CDeviceDlg dlg;
    Picture picture;
    RgbaImage reference;
    std::vector<uint32_t> referencePixels;
    ReadOutcome referenceRead = ReadOutcome::Read;
    bool taken = false, tooLarge = false;
    GifAnimation animation;
    std::string gifError;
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
        Play(options, w, [&](size_t next) {
            if (options.gif.empty() || !gifError.empty() || tooLarge) return;
            tooLarge = !TakePicture(w, options.window, options.scale, &picture);
            if (tooLarge) return;
            const RgbaImage& image = picture.image;
            if ((next == 0 && !animation.Open(options.gif, image.width, image.height, &gifError)) ||
                (gifError.empty() && !animation.Add(image, FrameDelayMs(options, next), &gifError)))
                return;
        });
        if (!tooLarge) taken = TakePicture(w, options.window, options.scale, &picture);
        tooLarge = tooLarge || !taken;
    });
    const bool ran = dlg.DoModal() != -1;
    AfxSetBackend(nullptr);
    LcdSetStore(nullptr);
    LcdSetClockSource(nullptr);
    g_clockBackend = nullptr;
    if (referenceRead == ReadOutcome::Failed) return Fail(error);
    if (tooLarge)
        return Fail("not enough memory for a " + std::to_string(picture.image.width) + " x " +
                    std::to_string(picture.image.height) + " picture");
    if (!ran || !taken) return Fail("the device window could not be made");
    if (!options.gif.empty() && (!gifError.empty() || !animation.Commit(&gifError)))
        return Fail(gifError);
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
