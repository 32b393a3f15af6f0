// A host of the tests' own for the Win32 back end's windows: it logs what each message
// became, answers hit tests and cursor requests as told, and presents a surface of its own.
#pragma once

#include <string>
#include <vector>

#include "platform/window/native.h"

// Callbacks append a line to the log and answer from public fields that a test sets beforehand. An
// exposure only marks the surface invalid; the later PaintIfInvalid call presents it. Before
// either a paint or a cursor request, window must be set, and pixels must hold width times height
// values, row by row. Once ended is true, nothing here clears it.
class RecordingHost : public native::Host {
public:
    // The comma operator logs first, then yields hit as the result.
    int PointerMoved(native::Point, bool) override { return Note("move"), hit; }
    int LeftPressed(native::Point, uint32_t) override { return Note("left"), hit; }
    int HitTest(native::Point p) override {
        Note("hit " + Xy(p));
        return hit;
    }
    void CursorRequest() override {
        Note("cursor");
        window->SetCursor(cursor);
    }
    void ClientPress(native::Point p, bool twice) override {
        Note((twice ? "double " : "press ") + Xy(p));
    }
    void KeyPressed(native::Key key, unsigned mods) override {
        Note("key " + std::to_string(static_cast<int>(key)) + "/" + std::to_string(mods));
    }
    void CloseRequested() override {
        Note("close");
        ended = true;
    }
    void Exposed(native::Rect r) override {
        // Only the size is logged, so {1, 1, 3, 3} gives "exposed 2x2" wherever it lies.
        Note("exposed " + std::to_string(r.right - r.left) + "x" +
             std::to_string(r.bottom - r.top));
        invalid = true;
    }
    bool PaintIfInvalid() override {
        if (!invalid) return false;
        // Cleared before Present, so that an exposure arriving during it would still leave the
        // surface invalid.
        invalid = false;
        ++paints;
        window->Present(Surface(), native::Rect{0, 0, width, height});
        if (endAfterPaint) ended = true;
        return true;
    }
    void TimerFired(unsigned id) override {
        Note("timer " + std::to_string(id));
        // With ticksToEnd at 3 the third tick ends the run; the default -1 is never met, as ticks
        // counts up from 0.
        if (++ticks == ticksToEnd) ended = true;
    }
    void Destroyed() override {
        Note("destroyed");
        ended = true;
    }
    bool Enabled() const override { return true; }
    bool Ended() const override { return ended; }
    native::Image Surface() const override {
        // Points into pixels without copying, so resizing the vector can leave an earlier Image
        // dangling.
        return native::Image{pixels.data(), width, height, width};
    }

    void Note(const std::string& what) { log.push_back(what); }
    // The log's exposures alone: the real pointer may be over the window and hit-tested too.
    std::vector<std::string> Exposures() const {
        std::vector<std::string> out;
        for (const std::string& e : log)
            if (e.rfind("exposed", 0) == 0) out.push_back(e);
        return out;
    }
    static std::string Xy(native::Point p) {
        return std::to_string(p.x) + "," + std::to_string(p.y);
    }

    native::Window* window = nullptr;
    int hit = native::kHitClient;
    native::Cursor cursor = native::Cursor::Arrow;
    std::vector<std::string> log;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0, paints = 0, ticks = 0, ticksToEnd = -1;
    bool invalid = false, ended = false, endAfterPaint = false;
};
