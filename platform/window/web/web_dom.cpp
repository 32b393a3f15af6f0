// The page's side of the web back end, in JavaScript. The state lives in Module.ws: the
// canvases by id, the event queue and the resolver of the one promise a modal loop waits on.
#include "platform/window/web/web_dom.h"

#include <emscripten.h>

#include "platform/window/native.h"

// The page numbers keys as native::Key does.
static_assert(static_cast<int>(native::Key::Return) == 0 &&
                  static_cast<int>(native::Key::Down) == 8 &&
                  static_cast<int>(native::Key::Other) == 9,
              "ws_init's key numbers follow native::Key");

// clang-format off
EM_JS(void, ws_init, (), {
    if (Module.ws) return;
    var ws = Module.ws = {canvases: {}, next: 1, queue: [], wake: null};
    ws.screen = document.getElementById("screen") || document.body;
    ws.push = function(e) {
        // An event is an array of eight integers: type, window, x, y, time, key, modifiers, held.
        // NextEvent reads them back in this order, so the two must change together.
        var last = ws.queue[ws.queue.length - 1];
        // Moves coalesce: only where the pointer is now, and whether the button is held, count.
        if (last && last[0] == 1 && e[0] == 1 && last[1] == e[1] && last[7] == e[7])
            ws.queue.pop();
        ws.queue.push(e);
        // The event is queued before the waiter is woken, so the loop finds it. Clearing wake
        // first means that one wait is resolved by one event.
        if (ws.wake) { var wake = ws.wake; ws.wake = null; wake(); }
    };
    ws.point = function(e) {
        // Pointer positions count from the viewport and canvases from the screen element, so its
        // corner is subtracted: clientX 130.6 with the element at 100 gives 30.
        var r = ws.screen.getBoundingClientRect();
        return [Math.floor(e.clientX - r.left), Math.floor(e.clientY - r.top)];
    };
    ws.time = function(e) { return Math.floor(e.timeStamp) >>> 0; };
    // KeyboardEvent.key to native::Key: Return, Escape, F1, Tab, Space, Left, Up, Right, Down.
    var keys = {"Enter": 0, "Escape": 1, "F1": 2, "Tab": 3, " ": 4, "ArrowLeft": 5,
                "ArrowUp": 6, "ArrowRight": 7, "ArrowDown": 8};
    window.addEventListener("keydown", function(e) {
        if (e.repeat) return;
        // Keys outside the table become 9 (Other) and keep their usual effect in the browser.
        var key = keys.hasOwnProperty(e.key) ? keys[e.key] : 9;
        if (key != 9) e.preventDefault();  // F1, Tab, Space and the arrows are the device's
        var mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
        ws.push([4, 0, 0, 0, ws.time(e), key, mods, 0]);
    });
});

EM_JS(void, ws_screen_size, (int* width, int* height), {
    var r = Module.ws.screen.getBoundingClientRect();
    HEAP32[width >> 2] = Math.floor(r.width);
    HEAP32[height >> 2] = Math.floor(r.height);
});

// The canvas is made taller by the caption and placed higher by the same amount, so that (x, y)
// stays the client area's corner: y 100 with a caption of 20 puts the canvas top at 80.
EM_JS(int, ws_create, (int dialog, int x, int y, int width, int height, int caption,
                       const char* title), {
    var ws = Module.ws, id = ws.next++;
    var c = document.createElement("canvas");
    c.id = dialog ? (document.getElementById("device") ? "device" + id : "device") : "box";
    c.width = width;
    c.height = height + caption;
    c.style.cssText = "position:absolute;display:none;image-rendering:pixelated;touch-action:none";
    c.style.width = width + "px";
    c.style.height = (height + caption) + "px";
    c.style.left = x + "px";
    c.style.top = (y - caption) + "px";
    c.wsCaption = caption;
    var ctx = c.getContext("2d");
    if (caption) {
        // The caption is painted once: ws_put shifts its rows down by the caption's height and so
        // leaves this strip alone.
        ctx.fillStyle = "#2b579a";
        ctx.fillRect(0, 0, width, caption);
        ctx.fillStyle = "#ffffff";
        ctx.font = "12px sans-serif";
        ctx.textBaseline = "middle";
        ctx.fillText(UTF8ToString(title), 8, caption / 2);
        ctx.textAlign = "center";
        // The cross is centred in the caption's rightmost square, the part WebWindow::Press takes
        // for the close button. With width 300 and caption 20 it is drawn at (290, 10).
        ctx.fillText("\u00d7", width - caption / 2, caption / 2);
    }
    var mouse = function(type) {
        return function(e) {
            // Presses and releases count for the left button only. Moves are let through first, as
            // a pointermove without a button change reports button -1.
            if (type != 1 && e.button != 0) return;
            if (type == 2) {
                // With the pointer captured, moves and the release keep coming to this canvas when
                // the pointer leaves it; a drag would otherwise miss its end.
                c.setPointerCapture(e.pointerId);
                ws.lastPress = e.timeStamp;
            }
            var p = ws.point(e);
            ws.push([type, id, p[0], p[1], ws.time(e), 0, 0, (e.buttons & 1) ? 1 : 0]);
            e.preventDefault();
        };
    };
    c.addEventListener("pointermove", mouse(1));
    c.addEventListener("pointerdown", mouse(2));
    c.addEventListener("pointerup", mouse(3));
    c.addEventListener("contextmenu", function(e) { e.preventDefault(); });
    ws.screen.appendChild(c);
    ws.canvases[id] = c;
    return id;
});

// An id without a canvas is ignored, which covers windows destroyed after ws_ended has emptied the
// table.
EM_JS(void, ws_destroy, (int id), {
    var c = Module.ws.canvases[id];
    if (c) { c.remove(); delete Module.ws.canvases[id]; }
});

EM_JS(void, ws_move, (int id, int x, int y), {
    var c = Module.ws.canvases[id];
    c.style.left = x + "px";
    c.style.top = (y - c.wsCaption) + "px";
});

EM_JS(void, ws_show, (int id, int visible), {
    Module.ws.canvases[id].style.display = visible ? "block" : "none";
});

EM_JS(void, ws_clip, (int id, const char* path), {
    var p = UTF8ToString(path);
    Module.ws.canvases[id].style.clipPath = p ? "path(\"" + p + "\")" : "";
});

EM_JS(void, ws_cursor, (int id, int sizeAll), {
    Module.ws.canvases[id].style.cursor = sizeAll ? "move" : "default";
});

// The array is a view into the program's memory, not a copy; putImageData has taken the pixels by
// the time it returns, so the caller may reuse its buffer. It replaces pixels instead of blending
// them, so alpha 0 erases what was there, as SetShape needs.
EM_JS(void, ws_put, (int id, const uint8_t* rgba, int x, int y, int width, int height), {
    var c = Module.ws.canvases[id];
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    c.getContext("2d").putImageData(new ImageData(pixels, width, height), x, y + c.wsCaption);
    // For the benchmark: when the first frame and the latest pixels reached the page.
    Module.ws.lastPut = performance.now();
    if (!Module.ws.firstPut) Module.ws.firstPut = Module.ws.lastPut;
});

// The caller provides room for eight 32-bit integers. Before ws_init has run there is no queue,
// which counts as empty.
EM_JS(int, ws_next, (int* out), {
    var e = Module.ws ? Module.ws.queue.shift() : null;
    if (!e) return 0;
    HEAP32.set(e, out >> 2);
    return 1;
});

// Script is not interrupted between the queue check and the setting of wake, so no event slips in
// unnoticed. There is one wake slot, hence one waiter at a time.
EM_ASYNC_JS(void, ws_wait, (int timeoutMs), {
    var ws = Module.ws;
    if (ws.queue.length) return;
    await new Promise(function(resolve) {
        // Whichever comes first disarms the other: the timeout clears wake, and an event cancels
        // the timeout. A negative timeout sets no timer.
        var timer = timeoutMs >= 0 ? setTimeout(function() { ws.wake = null; resolve(); },
                                                timeoutMs) : null;
        ws.wake = function() { if (timer !== null) clearTimeout(timer); resolve(); };
    });
});

EM_JS(void, ws_ended, (), {
    var ws = Module.ws;
    for (var id in ws.canvases) ws.canvases[id].remove();
    ws.canvases = {};
    var p = document.createElement("p");
    p.id = "ended";
    p.textContent = "The simulator has ended. Reload the page to start it again.";
    ws.screen.appendChild(p);
    document.title = "The simulator has ended";
});
// clang-format on

namespace web {

void ScreenSize(int* width, int* height) {
    // ws_init returns at once when the state exists, so functions that may be the first to touch
    // the page can each call it.
    ws_init();
    ws_screen_size(width, height);
}

int CreateCanvas(bool dialog, int x, int y, int width, int height, int captionHeight,
                 const char* title) {
    ws_init();
    return ws_create(dialog, x, y, width, height, captionHeight, title ? title : "");
}

void DestroyCanvas(int id) {
    ws_destroy(id);
}

void MoveCanvas(int id, int x, int y) {
    ws_move(id, x, y);
}

void ShowCanvas(int id, bool visible) {
    ws_show(id, visible);
}

void ClipCanvas(int id, const std::string& path) {
    ws_clip(id, path.c_str());
}

void SetCanvasCursor(int id, bool sizeAll) {
    ws_cursor(id, sizeAll);
}

void PutPixels(int id, const uint8_t* rgba, int x, int y, int width, int height) {
    ws_put(id, rgba, x, y, width, height);
}

bool NextEvent(Event* event) {
    int32_t e[8];
    if (!ws_next(e)) return false;
    event->type = static_cast<EventType>(e[0]);
    event->window = e[1];
    event->x = e[2];
    event->y = e[3];
    // Times above the signed range wrap on their way through HEAP32, and the cast restores them:
    // 3000000000 is stored as -1294967296 and comes back as 3000000000.
    event->time = static_cast<uint32_t>(e[4]);
    event->key = e[5];
    event->modifiers = static_cast<unsigned>(e[6]);
    event->held = e[7] != 0;
    return true;
}

void WaitForEvent(int timeoutMs) {
    ws_init();
    ws_wait(timeoutMs);
}

void ShowEnded() {
    ws_init();
    ws_ended();
}

}  // namespace web
