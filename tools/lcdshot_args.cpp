// lcdshot's command line.
#include "tools/lcdshot_args.h"

#include <cstdlib>

#include "device/the_app.h"
#include "lcd/clock.h"
#include "tools/gif_file.h"
#include "tools/image_file.h"

// The application's name and this program's, as wristsim_add_app gave them.
extern const char kLcdshotApp[];
extern const char kLcdshotProgram[];

namespace {

// At 32 the 575 x 340 window becomes 18400 x 10880 pixels, about 800 MB at four bytes each.
constexpr int kMaxScale = 32;

// One day, 86400000 ms, bounds a single wait and also the sum of them. The sum is tested after
// each addition, so it never exceeds two days, which a 32-bit long still holds.
constexpr long kMaxWaitMs = 24L * 60 * 60 * 1000;
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
constexpr char kWrites[] = "a name ending in .ppm (this build writes and reads PPM only)";
#else
constexpr char kWrites[] = "a name ending in .png or .ppm";
#endif

// "left, right, ...": the key names.
std::string KeyNames() {
    std::string names;
    for (const DeviceKey& k : DEVICE_KEYS)
        names += (names.empty() ? "" : ", ") + std::string(k.name);
    return names;
}

// A whole number as digits alone (after a minus sign where min is negative): no blank, no
// plus sign, nothing after it but what *end then points at.
bool ParseWhole(const char* text, long min, long max, long* value, const char** end) {
    const char* p = text;
    const bool negative = min < 0 && *p == '-';
    if (negative) ++p;
    const long limit = negative ? -min : max;
    // The limit is tested after each digit, so v is at most limit * 10 + 9 before the return, and
    // a long row of digits cannot overflow it. With the largest limit used here, a day in
    // milliseconds, that is 864000009, within a 32-bit long.
    long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        if (v > limit) return false;
    }
    // No digit was read: p still stands at the start, or just after the minus sign (negative
    // counts as 1), so both "" and "-" are refused.
    if (p == text + negative) return false;
    *value = negative ? -v : v;
    *end = p;
    // The loop checks only the far limit, so a minimum above zero is enforced here: "0" with min 1
    // is refused, though *value and *end are already set.
    return *value >= min;
}

bool ParseScale(const char* text, int* scale) {
    long v = 0;
    const char* end = nullptr;
    // The minimum of 1 also keeps 0 free to mean in Options that no scale was given.
    if (!ParseWhole(text, 1, kMaxScale, &v, &end) || *end != '\0') return false;
    *scale = static_cast<int>(v);
    return true;
}

// A wait is never negative, which matters because Action marks a key or a click with a waitMs of
// -1. A wait of 0 is a valid step.
bool ParseWait(const char* text, long* ms) {
    const char* end = nullptr;
    return ParseWhole(text, 0, kMaxWaitMs, ms, &end) && *end == '\0';
}

// For "12,-5" the first number stops at the comma and the second starts right after it and must
// reach the end of the text. Points outside the window are accepted here; Play ignores a click
// outside the shape.
bool ParsePoint(const char* text, CPoint* point) {
    long x = 0, y = 0;
    const char* end = nullptr;
    if (!ParseWhole(text, -100000, 100000, &x, &end) || *end != ',') return false;
    if (!ParseWhole(end + 1, -100000, 100000, &y, &end) || *end != '\0') return false;
    *point = CPoint(static_cast<int>(x), static_cast<int>(y));
    return true;
}

bool ParseGifName(const std::string& name, std::string* gif, std::string* error) {
    if (!GifAnimation::Available()) {
        *error = "this build writes no GIF (--gif)";
        return false;
    }
    // Five characters is the shortest name with something before ".gif". The length test comes
    // first so that size() - 4 cannot wrap around. The comparison is case-sensitive: "a.GIF" is
    // refused.
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".gif") != 0) {
        *error = "the animation '" + name + "' must have a name ending in .gif";
        return false;
    }
    *gif = name;
    return true;
}

// "YYYY-MM-DD HH:MM:SS[.mmm]", every field with its digits, a real date and time.
bool ParseTime(const char* text, int64_t* ms) {
    // Filled in the order of the text, a separator moving on to the next field: "2024-02-29
    // 12:30:05.250" gives 2024, 2, 29, 12, 30, 5, 250. Without a fraction the last stays 0.
    int v[7] = {0, 0, 0, 0, 0, 0, 0};
    static const char kForm[] = "dddd-dd-dd dd:dd:dd";
    const char* p = text;
    int field = 0;
    // A text that is too short fails at its terminating zero, which matches neither a digit nor a
    // separator, so p never runs past the end.
    for (const char* f = kForm; *f; ++f, ++p) {
        if (*f == 'd') {
            if (*p < '0' || *p > '9') return false;
            v[field] = v[field] * 10 + (*p - '0');
        } else if (*p != *f) {
            return false;
        } else {
            ++field;
        }
    }
    if (*p == '.') {
        // p stands one character before the digit being read, hence p[1], and the increment after
        // the loop steps past the last one. Exactly three digits are needed: ".5" is refused,
        // ".500" is half a second.
        for (int i = 0; i < 3; ++i, ++p) {
            if (p[1] < '0' || p[1] > '9') return false;
            v[6] = v[6] * 10 + (p[1] - '0');
        }
        ++p;
    }
    if (*p != '\0') return false;
    // The form above checks digits only, so a month of 13 gets this far; LcdLocalMsOf decides
    // whether the fields make a time.
    const LcdTime t{v[0], v[1], v[2], v[3], v[4], v[5], v[6], 0};
    return LcdLocalMsOf(t, ms);
}

}  // namespace

std::string Usage() {
    const std::string keys = KeyNames();
    const char* app = TheLcdApp().name ? TheLcdApp().name : kLcdshotApp;
    // As many blanks as the program's name has letters, so that the continued usage lines align
    // under the first option whatever the name is.
    const std::string program = kLcdshotProgram, indent(program.size(), ' ');
    // The scale's range and the default start are written out in this text, not built from
    // kMaxScale and kDefaultStartMs, so a change to either constant needs one here too.
    return "usage: " + program + " [--key NAME]... [--click X,Y]... [--wait MS]... [--window]\n" +
           "       " + indent + " [--scale N] [--time TIME] [--store DIR]\n" + "       " + indent +
           " [-o FILE] [--expect FILE [--diff FILE]] [--gif FILE]\n" + "Runs " + app +
           " on the device without a screen and writes what the LCD shows.\n" +
           "  --key NAME     presses a key: " + keys + "\n" +
           "  --click X,Y    presses the window at window coordinates, as the window does\n"
           "  --wait MS      lets MS milliseconds pass, running the application's ticks\n"
           "  --window       the whole 575 x 340 window instead of the 102 x 64 LCD\n"
           "  --scale N      each pixel as an N x N block, N from 1 to 32\n"
           "  --time TIME    the clock's start, \"YYYY-MM-DD HH:MM:SS[.mmm]\" (without it\n"
           "                 2000-01-01 00:00:00.000); --wait moves it\n"
           "  --store DIR    reads and writes the settings in DIR (without it: in memory)\n"
           "  -o FILE        the picture to write, " +
           kWrites + "\n" +
           "  --expect FILE  compares the picture with FILE: exit 0 when equal, 1 when not\n"
           "  --diff FILE    with --expect, when they differ, writes the difference enlarged:\n"
           "                 red ink only in the reference, blue only in the new picture\n"
           "  --gif FILE     also writes the picture after every step as an animated GIF,\n"
           "                 each --wait the time a frame shows\n"
           "  @FILE          the arguments in FILE, an option and its value a line, # for\n"
           "                 comments (a session recorded with WRISTSIM_RECORD=FILE)\n" +
           "Keys, clicks and waits run in the order given. Errors: one line on stderr, exit\n"
           "status 2; an application that cannot run as written (its tick period, no\n"
           "g_lcdApp): one line, exit status 5.\n";
}

// One pass over argv stores the options and queues the steps in order; defaults and the rules
// between options follow once everything is known. It stops at the first error, leaving *options
// partly filled.
bool ParseArguments(int argc, char** argv, Options* options, std::string* error) {
    long waited = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        // Checking for a value here lets the branches below use argv[++i] without a bounds test.
        // An option that takes a value must be added to this list as well as given a branch. The
        // next argument is taken whatever it looks like, so "--key --window" reports an unknown
        // key.
        bool takesValue = arg == "--key" || arg == "--click" || arg == "--wait" ||
                          arg == "--scale" || arg == "-o" || arg == "--expect" || arg == "--diff" ||
                          arg == "--gif" || arg == "--time" || arg == "--store";
        if (takesValue && !hasValue) {
            *error = arg + " needs a value";
            return false;
        }
        if (arg == "--key") {
            Action a;
            a.key = DeviceKeyByName(argv[++i]);
            if (!a.key) {
                *error = std::string("unknown key '") + argv[i] + "' (" + KeyNames() + ")";
                return false;
            }
            options->actions.push_back(a);
        } else if (arg == "--click") {
            CPoint at;
            if (!ParsePoint(argv[++i], &at)) {
                *error = std::string("bad click '") + argv[i] + "' (window coordinates X,Y)";
                return false;
            }
            Action a;
            a.click = at;
            options->actions.push_back(a);
        } else if (arg == "--wait") {
            Action a;
            if (!ParseWait(argv[++i], &a.waitMs)) {
                *error = std::string("bad wait '") + argv[i] + "' (milliseconds, 0 to " +
                         std::to_string(kMaxWaitMs) + ")";
                return false;
            }
            // The virtual clock runs every tick due, so a day in all is the limit, not each.
            waited += a.waitMs;
            if (waited > kMaxWaitMs) {
                *error =
                    "the waits add up to more than " + std::to_string(kMaxWaitMs) + " milliseconds";
                return false;
            }
            options->actions.push_back(a);
        } else if (arg == "--window") {
            options->window = true;
        } else if (arg == "--help" || arg == "-h") {
            options->help = true;
            // Returns before the checks at the end, so --help needs no output file. An error in an
            // earlier argument is still reported first.
            return true;
        } else if ((arg == "--scale" && options->scale) ||
                   (arg == "-o" && !options->output.empty()) ||
                   (arg == "--expect" && !options->expect.empty()) ||
                   (arg == "--diff" && !options->diff.empty()) ||
                   (arg == "--gif" && !options->gif.empty()) ||
                   (arg == "--time" && options->timeGiven) ||
                   (arg == "--store" && !options->store.empty())) {
            *error = arg + " given twice";
            return false;
        } else if (arg == "--scale") {
            if (!ParseScale(argv[++i], &options->scale)) {
                *error = std::string("bad scale '") + argv[i] + "' (a whole number from 1 to " +
                         std::to_string(kMaxScale) + ")";
                return false;
            }
        } else if (arg == "--time") {
            options->timeGiven = true;
            if (!ParseTime(argv[++i], &options->startMs)) {
                *error = std::string("bad time '") + argv[i] +
                         "' (\"YYYY-MM-DD HH:MM:SS[.mmm]\", years 1 to 9999)";
                return false;
            }
        } else if (arg == "--store") {
            options->store = argv[++i];
            // An empty name must not be stored, since an empty store means that the settings are
            // kept in memory.
            if (options->store.empty()) {
                *error = "--store needs a folder";
                return false;
            }
        } else if (arg == "-o") {
            options->output = argv[++i];
        } else if (arg == "--expect") {
            options->expect = argv[++i];
        } else if (arg == "--diff") {
            options->diff = argv[++i];
        } else if (arg == "--gif") {
            if (!ParseGifName(argv[++i], &options->gif, error)) return false;
        } else {
            *error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    // Only after the loop, because the test for a repeated --scale takes 0 to mean that none has
    // been given.
    if (!options->scale) options->scale = 1;
    if (!options->timeGiven) options->startMs = kDefaultStartMs;
    if (options->output.empty() && options->expect.empty() && options->gif.empty()) {
        *error = "no output file (-o FILE)";
        return false;
    }
    if (!options->diff.empty() && options->expect.empty()) {
        *error = "--diff needs --expect";
        return false;
    }
    // The --gif name is left out because ParseGifName has already checked its ending, which
    // ImageFormatOf does not count as a picture's.
    for (const std::string* name : {&options->output, &options->expect, &options->diff}) {
        if (!name->empty() && ImageFormatOf(*name) == ImageFormat::Unknown) {
            *error = "the picture '" + *name + "' must have " + kWrites;
            return false;
        }
    }
    return true;
}
