// The LCD's text as a screen reader is told it on the page: every text the application writes
// on the LCD is kept with its place, in reading order, until it is cleared, erased (its first
// pixel inside an erased rectangle) or written over at the same place; the device's canvas is
// described by it (WebDescribeDevice). The page's link wraps the LCD's text operations
// (-Wl,--wrap, app/CMakeLists.txt): the drawing itself is the LCD's, unchanged.
#include <map>
#include <string>
#include <utility>

#include "platform/window/web/web_backend.h"

// The LCD's own operations, by their link names (<wristsim/lcd.h>).
extern "C" {
void __real__Z7LcdTextiiPKci(int x, int y, const char* text, int fontClass);
void __real__Z8LcdTitlePKc(const char* text);
void __real__Z8LcdClearv();
void __real__Z12LcdEraseRectiiii(int left, int top, int right, int bottom);
}

namespace {

// By row, then column: the order in which the LCD is read.
std::map<std::pair<int, int>, std::string>& Texts() {
    static std::map<std::pair<int, int>, std::string> texts;
    return texts;
}

void Describe() {
    std::string text;
    int row = -1;
    for (const auto& [at, words] : Texts()) {
        if (words.empty()) continue;
        if (!text.empty()) text += at.first == row ? " " : ". ";
        text += words;
        row = at.first;
    }
    WebDescribeDevice(text.c_str());
}

}  // namespace

extern "C" {

void __wrap__Z7LcdTextiiPKci(int x, int y, const char* text, int fontClass) {
    __real__Z7LcdTextiiPKci(x, y, text, fontClass);
    if (!text) return;
    Texts()[{y, x}] = text;
    Describe();
}

void __wrap__Z8LcdTitlePKc(const char* text) {
    __real__Z8LcdTitlePKc(text);
    Texts()[{0, -1}] = text ? text : "";  // the title bar, above every text
    Describe();
}

void __wrap__Z8LcdClearv() {
    __real__Z8LcdClearv();
    Texts().clear();
    Describe();
}

void __wrap__Z12LcdEraseRectiiii(int left, int top, int right, int bottom) {
    __real__Z12LcdEraseRectiiii(left, top, right, bottom);
    auto& texts = Texts();
    for (auto it = texts.begin(); it != texts.end();) {
        const int y = it->first.first, x = it->first.second < 0 ? 0 : it->first.second;
        if (x >= left && x <= right && y >= top && y <= bottom)
            it = texts.erase(it);
        else
            ++it;
    }
    Describe();
}

}  // extern "C"
