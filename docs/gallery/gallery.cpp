// The pictures of docs/lcd.md: one page for each LCD operation, the next with the right key.
// Each page's code is the code the page shows.
#include <wristsim/lcd.h>
#include <wristsim/lcd_app.h>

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

void (*const kPages[])() = {Coordinates, Lines, Arcs, Fonts, Title};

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

extern const LcdApp g_lcdApp = {"LCD gallery", Start,   nullptr, Next,    nullptr,
                                nullptr,       nullptr, nullptr, nullptr, 0};
