// The page's side of the web back end (web_dom.cpp, JavaScript through Emscripten): canvases
// on the page and the queue of their input events. Windows are named by the ids CreateCanvas
// gives. Single-threaded, as the page is.
#pragma once

#include <cstdint>
#include <string>

namespace web {

enum class EventType { None, Move, Press, Release, Key };

// One input event, in page ("screen") coordinates; time in milliseconds from the page's load.
struct Event {
    EventType type = EventType::None;
    int window = 0;  // the canvas's id; 0 for keys, which go to the active window
    int x = 0, y = 0;
    uint32_t time = 0;
    int key = 0;  // native::Key's number
    unsigned modifiers = 0;
    bool held = false;  // the left button is down
};

// The area the page gives the windows: the screen div's size.
void ScreenSize(int* width, int* height);
// A hidden canvas for a client area of width x height at (x, y), with a caption strip of
// captionHeight pixels above it showing title and a close button (0: none); its id. dialog:
// the device's canvas.
int CreateCanvas(bool dialog, int x, int y, int width, int height, int captionHeight,
                 const char* title);
void DestroyCanvas(int id);
void MoveCanvas(int id, int x, int y);  // the client area's top-left corner
void ShowCanvas(int id, bool visible);
// The clip-path for the client area: an SVG path of rectangles; empty: none.
void ClipCanvas(int id, const std::string& path);
void SetCanvasCursor(int id, bool sizeAll);
// Puts width x height RGBA pixels at (x, y) of the client area.
void PutPixels(int id, const uint8_t* rgba, int x, int y, int width, int height);

// The next queued event, false when there is none.
bool NextEvent(Event* event);
// Waits, through Asyncify, until an event is queued or timeoutMs have passed (-1: no limit);
// returns at once when one is queued.
void WaitForEvent(int timeoutMs);
// The page's state once the program has ended: its canvases gone, the words saying so.
void ShowEnded();

}  // namespace web
