// The page's side of the web back end (web_dom.cpp, JavaScript through Emscripten): canvases
// on the page's stage and the queue of their input events. The stage is in the screen's own
// pixels (device pixels: CSS pixels times devicePixelRatio), so that a canvas shown at an
// integer scale has exact square blocks at any ratio. Windows are named by the ids
// CreateCanvas gives. Single-threaded, as the page is.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window/web/web_layout.h"

namespace web {

enum class EventType { None, Move, Press, Release, Key, Resize };

// One input event; points in 1/256 stage pixels, as the browser's fractions are kept; time in
// milliseconds from the page's load. Resize: the stage changed size or ratio.
struct Event {
    EventType type = EventType::None;
    int window = 0;  // the canvas's id; 0 for keys, which go to the active window
    int x = 0, y = 0;
    uint32_t time = 0;
    int key = 0;  // native::Key's number
    unsigned modifiers = 0;
    bool held = false;  // the left button is down
};

// The stage's size and what the page keeps free on it.
View StageView();
// A hidden canvas for a client area of width x height window pixels, with a caption strip of
// captionHeight window pixels above it showing title and a close button (0: none); its id.
// dialog: the device's canvas, described for screen readers by label.
int CreateCanvas(bool dialog, int width, int height, int captionHeight, const char* title,
                 const char* label);
void DestroyCanvas(int id);
// The client area's top-left corner at (x, y) stage pixels, each window pixel s x s of them.
void PlaceCanvas(int id, int x, int y, int s);
void ShowCanvas(int id, bool visible);
// The clip-path for the client area: an SVG path in stage pixels; empty: none.
void ClipCanvas(int id, const std::string& path);
void SetCanvasCursor(int id, bool sizeAll);
// Puts width x height RGBA pixels at (x, y) of the client area (window pixels).
void PutPixels(int id, const uint8_t* rgba, int x, int y, int width, int height);
// The application's icon, width x height RGBA, as the page's favicon.
void SetPageIcon(const uint8_t* rgba, int width, int height);
// What the device's canvas is said to show, for screen readers (the LCD's text); kept for a
// canvas made later.
void DescribeDevice(const std::string& text);

// The next queued event, false when there is none.
bool NextEvent(Event* event);
// Waits, through Asyncify, until an event is queued or timeoutMs have passed (-1: no limit);
// returns at once when one is queued.
void WaitForEvent(int timeoutMs);
// The page's state once the program has ended: its canvases gone, the words saying so.
void ShowEnded();

}  // namespace web
