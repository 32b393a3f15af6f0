// The pictures of docs/lcd.md: one page for each LCD operation, the next with the right key.
// Each page's code is the code the page shows.
#include <wristsim/lcd.h>
#include <wristsim/lcd_app.h>

#include <cstdio>

namespace {

int g_page = 0;

void Coordinates() {
    // The corners (0, 0) and (101, 63), and an erased rectangle with all four edges inclusive.
    for (int y = 0; y < LCD_HEIGHT; y += 2)
        LcdLine(0, y, LCD_WIDTH - 1, y);
    LcdEraseRect(10, 10, 40, 30);  // 31 x 21 pixels
    LcdEraseRect(60, 10, 59, 30);  // right = left - 1: nothing
}

void Lines() {
    LcdLine(0, 0, 101, 63);  // both end points drawn
    LcdLine(0, 63, 101, 0);
    LcdLine(10, 5, 40, 5);  // 31 pixels
    LcdLine(70, 5, 70, 5);  // length zero: nothing
}

void Arcs() {
    LcdArc(25, 32, 20, 0.0, 3.14159);    // from the right, clockwise through the bottom
    LcdArc(75, 32, 20, 0.0, 6.2832);     // a whole circle
    LcdArc(75, 32, 8, 4.71239, 6.2832);  // the upper right quarter
}

void Fonts() {
    LcdText(0, 0, "Large 0", LCD_FONT_LARGE);
    LcdText(0, 13, "Medium 1", LCD_FONT_MEDIUM);
    LcdText(0, 24, "Small 2", LCD_FONT_SMALL);
    LcdText(0, 34, "Large 5", LCD_FONT_LARGE_ALT);
    LcdText(0, 47, "Narrow 6", LCD_FONT_NARROW);
    LcdText(60, 47, "clipped at the edge", LCD_FONT_SMALL);
}

void Title() {
    LcdTitle("Title");  // bars beside a title narrower than 90 pixels
    LcdText(0, 20, "the medium font,", LCD_FONT_SMALL);
    LcdText(0, 30, "centred on top", LCD_FONT_SMALL);
}

void Pixels() {
    for (int x = 0; x < LCD_WIDTH; x += 3)
        LcdPixel(x, x * 63 / 101, true);  // every third pixel of the diagonal
    LcdFillRect(10, 40, 40, 60);          // ink, all four edges inclusive
    LcdPixel(25, 50, false);              // a background pixel within it
    LcdPixel(-1, 5, true);                // off the screen: nothing
}

void Rectangles() {
    LcdText(2, 2, "Celsius", LCD_FONT_MEDIUM);
    LcdText(2, 14, "Fahrenheit", LCD_FONT_MEDIUM);
    LcdText(2, 26, "Kelvin", LCD_FONT_MEDIUM);
    LcdInvertRect(0, 13, LCD_WIDTH - 1, 24);  // the selected line
    LcdFillRect(0, 40, 101, 63);              // a filled rectangle
    LcdInvertRect(20, 45, 80, 58);            // inverted back inside it
}

// A bell, 9 x 9: two bytes a row (9 bits, rounded up), the most significant bit first.
const unsigned char kBell[] = {
    0x08, 0x00,  // ....#....
    0x1C, 0x00,  // ...###...
    0x3E, 0x00,  // ..#####..
    0x3E, 0x00,  // ..#####..
    0x3E, 0x00,  // ..#####..
    0x7F, 0x00,  // .#######.
    0xFF, 0x80,  // #########
    0x00, 0x00,  // .........
    0x08, 0x00,  // ....#....
};

void Bitmaps() {
    LcdBitmap(10, 10, 9, 9, kBell);
    LcdFillRect(40, 5, 60, 25);
    LcdBitmap(46, 11, 9, 9, kBell);  // 0 leaves what is there: the ink around the bell
    LcdBitmap(96, 40, 9, 9, kBell);  // cut off at the edge
}

void TextWidth() {
    const char* text = "centred";
    int width = LcdTextWidth(text, LCD_FONT_LARGE);  // 7 characters, 5 pixels each: 35
    LcdText((LCD_WIDTH - width) / 2, 5, text, LCD_FONT_LARGE);
    LcdLine((LCD_WIDTH - width) / 2, 20, (LCD_WIDTH - width) / 2 + width - 1, 20);
    const char* right = "to the right";
    LcdText(LCD_WIDTH - LcdTextWidth(right, LCD_FONT_NARROW), 30, right, LCD_FONT_NARROW);
    LcdText(0, 48,
            "25\xB0"
            "C",
            LCD_FONT_LARGE);  // the degree sign, byte 0xB0
}

void Clock() {
    LcdTime now = LcdNow();  // lcdshot --time "2027-01-04 12:34:56.789"
    const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", now.hour, now.minute, now.second,
                  now.millisecond);
    LcdText(0, 10, text, LCD_FONT_LARGE);
    std::snprintf(text, sizeof text, "%s %04d-%02d-%02d", days[now.weekday], now.year, now.month,
                  now.day);
    LcdText(0, 30, text, LCD_FONT_LARGE);
}

void Settings() {
    int runs = 0;
    bool found = LcdLoad("runs", &runs, sizeof runs);  // false before the first save
    ++runs;
    bool saved = LcdSave("runs", &runs, sizeof runs);
    bool refused = !LcdSave("../runs", &runs, sizeof runs);  // not a key: false
    char text[32];
    std::snprintf(text, sizeof text, "found %s, saved %s", found ? "yes" : "no",
                  saved ? "yes" : "no");
    LcdText(0, 10, text, LCD_FONT_SMALL);
    std::snprintf(text, sizeof text, "runs %d", runs);
    LcdText(0, 25, text, LCD_FONT_SMALL);
    LcdText(0, 40, refused ? "../runs refused" : "../runs kept", LCD_FONT_SMALL);
}

// The bytes from 0x80 to 0xFF, 32 a page, 16 a line: what each draws (Windows-1252).
void CodePage(int first) {
    char line[17];
    for (int row = 0; row < 4; ++row) {
        char label[8];
        std::snprintf(label, sizeof label, "%X", first + row * 16);
        LcdText(0, 2 + row * 15, label, LCD_FONT_NARROW);
        for (int i = 0; i < 16; ++i)
            line[i] = static_cast<char>(first + row * 16 + i);
        line[16] = '\0';
        LcdText(14, 2 + row * 15, line, LCD_FONT_SMALL);
    }
}
void CodePageLow() {
    CodePage(0x80);
}
void CodePageHigh() {
    CodePage(0xC0);
}

void (*const kPages[])() = {Coordinates, Lines,       Arcs,        Fonts,     Title,
                            Pixels,      Rectangles,  Bitmaps,     TextWidth, Clock,
                            Settings,    CodePageLow, CodePageHigh};

void Draw() {
    LcdClear();
    kPages[g_page]();
}

void Start() {
    g_page = 0;
    Draw();
}

void Next() {
    g_page = (g_page + 1) % static_cast<int>(sizeof kPages / sizeof kPages[0]);
    Draw();
}

}  // namespace

// The help text is the one the end-to-end suite holds F1's box to.
extern const LcdApp g_lcdApp = {
    "LCD gallery",
    Start,
    nullptr,
    Next,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    0,
    "The pictures of docs/lcd.md.\nright: the next page",
};
