/*
 * Turns two character drawings into icon images. Each character yields two parallel entries, a
 * colour number and a transparency flag, and IcoFile later packs these into colour rows and mask
 * rows. The colour numbers are positions in StandardColours(), so the letters and that table must
 * stay in step.
 */
#include "res/skingen/icon.h"

#include <string>

namespace skingen {
namespace {

// ' ' transparent, K black, g dark grey, w light grey, W white, c cyan, G green, r red.
const char* const kIcon32[32] = {
    "           KggggggggK           ", "           KKKKKKKKKK           ",
    "           KggggggggK           ", "           KggggggggK           ",
    "      KKKKKKKKKKKKKKKKKKKK      ", "    KKWWWWWWWWWWWWWWWWWWWWKK    ",
    "   KWWwwwwwwwwrrrrwwwwwwwwwgK   ", "   KWwKKKKKKKKKKKKKKKKKKKKwgK   ",
    "   KWwKKccccccccccccccccKKwgK   ", "   KWwKKccGcccccccccccccKKwgK   ",
    "   KWwKKccGccGGGGGGGGGccKKwgK   ", "   KWwKKccGcccccccccccccKKwgK   ",
    "   KWwKKccGcccccccccccccKKwgK   ", "   KWwKKccGccGGGGGGGccccKKwgK   ",
    "   KWwKKccGcccccccccccccKKwgK   ", "   KWwKKcGGGccccccccccccKKwgK   ",
    "   KWwKKcGGGccccccccccccKKwgK   ", "   KWwKKccccccccccccccccKKwgK   ",
    "   KWwKKKKKKKKKKKKKKKKKKKKwgK   ", "   KWwwwwwwwwwwwwwwwwwwwwwwgK   ",
    "   KWwwwwwwwwwKKKKwwwwwwwwwgK   ", "   KWwwwwwwwwKggggKwwwwwwwwgK   ",
    "   KWwwwwwwwwKggggKwwwwwwwwgK   ", "   KWwwwwwwwwKggggKwwwwwwwwgK   ",
    "   KWwwwwwwwwwKKKKwwwwwwwwwgK   ", "   KWwwwwwwwwwwwwwwwwwwwwwwgK   ",
    "   KWwwwrrwwwwwwwwwwwwrrwwwgK   ", "    KKggggggggggggggggggggKK    ",
    "      KKKKKKKKKKKKKKKKKKKK      ", "           KggggggggK           ",
    "           KKKKKKKKKK           ", "           KggggggggK           ",
};

// A drawing of its own, not a reduction of kIcon32, so a change to the device's look has to be
// made in both.
const char* const kIcon16[16] = {
    "     KggggK     ", "     KKKKKK     ", "  KKKKKKKKKKKK  ", " KWWWWrrrrWWWgK ",
    " KWKKKKKKKKKKgK ", " KWKccccccccKgK ", " KWKcGcGGGGcKgK ", " KWKcGccccccKgK ",
    " KWKGGGcGGGcKgK ", " KWKKKKKKKKKKgK ", " KwwwwwKKwwwwgK ", " KwwwwKggKwwwgK ",
    " KwrwwwKKwwwrgK ", "  KKKKKKKKKKKK  ", "     KKKKKK     ", "     KggggK     ",
};

// The numbers index StandardColours(): 'c' gives 14, which is 0x00FFFF there. Both 'K' and ' ' end
// up as 0, as does any unlisted letter, so only the transparency flag tells black from empty.
uint8_t ColourOf(char ch) {
    switch (ch) {
        case 'g':
            return 8;
        case 'w':
            return 7;
        case 'W':
            return 15;
        case 'c':
            return 14;
        case 'G':
            return 10;
        case 'r':
            return 9;
        default:
            return 0;
    }
}

// The array's length is lost in the pointer, so size must equal its number of rows; a larger value
// would read past the end.
IconImage FromArt(const char* const* rows, int size) {
    IconImage im{size, {}, {}};
    for (int y = 0; y < size; ++y) {
        std::string row(rows[y]);
        // Short rows are filled with transparent pixels and long ones cut, so each row adds
        // exactly size entries and y * size + x stays a valid index.
        row.resize(size_t(size), ' ');
        for (char ch : row) {
            im.colours.push_back(ColourOf(ch));
            im.transparent.push_back(ch == ' ');
        }
    }
    return im;
}

}  // namespace

IconImage Icon32() {
    return FromArt(kIcon32, 32);
}
IconImage Icon16() {
    return FromArt(kIcon16, 16);
}

}  // namespace skingen
