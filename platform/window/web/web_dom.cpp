// The page's side of the web back end, in JavaScript. The state lives in Module.ws: the
// stage, the canvases by id (a box's caption beside its canvas), the event queue and the
// resolver of the one promise a modal loop waits on.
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
    // The stage is laid out in device pixels and shown at 1 / devicePixelRatio, so that a
    // canvas at an integer scale covers whole device pixels, whatever the ratio.
    ws.stage = document.createElement("div");
    ws.stage.id = "stage";
    ws.stage.style.cssText = "position:absolute;left:0;top:0;transform-origin:0 0";
    ws.screen.appendChild(ws.stage);
    ws.ratio = function() { return window.devicePixelRatio || 1; };
    ws.fit = function() {
        var r = ws.screen.getBoundingClientRect(), d = ws.ratio();
        ws.stage.style.transform = "scale(" + (1 / d) + ")";
        ws.stage.style.width = Math.round(r.width * d) + "px";
        ws.stage.style.height = Math.round(r.height * d) + "px";
    };
    ws.fit();
    ws.push = function(e) {
        var last = ws.queue[ws.queue.length - 1];
        // Moves coalesce: only where the pointer is now, and whether the button is held, count;
        // so do resizes.
        if (last && last[0] == 1 && e[0] == 1 && last[1] == e[1] && last[7] == e[7] ||
            last && last[0] == 5 && e[0] == 5)
            ws.queue.pop();
        ws.queue.push(e);
        if (ws.wake) { var wake = ws.wake; ws.wake = null; wake(); }
    };
    // In 1/256 device pixels: the browser's fractions of a CSS pixel are kept, so that a drag
    // moves by what the pointer moved, not by the difference of two rounded points.
    ws.point = function(e) {
        var r = ws.screen.getBoundingClientRect(), d = ws.ratio() * 256;
        return [Math.round((e.clientX - r.left) * d), Math.round((e.clientY - r.top) * d)];
    };
    ws.time = function(e) { return Math.floor(e.timeStamp) >>> 0; };
    var resized = function() { ws.fit(); ws.push([5, 0, 0, 0, 0, 0, 0, 0]); };
    window.addEventListener("resize", resized);
    window.addEventListener("orientationchange", resized);
    // KeyboardEvent.key to native::Key: Return, Escape, F1, Tab, Space, Left, Up, Right, Down.
    var keys = {"Enter": 0, "Escape": 1, "F1": 2, "Tab": 3, " ": 4, "ArrowLeft": 5,
                "ArrowUp": 6, "ArrowRight": 7, "ArrowDown": 8};
    window.addEventListener("keydown", function(e) {
        if (e.repeat) return;
        var key = keys.hasOwnProperty(e.key) ? keys[e.key] : 9;
        if (key != 9) e.preventDefault();  // F1, Tab, Space and the arrows are the device's
        var mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
        ws.push([4, 0, 0, 0, ws.time(e), key, mods, 0]);
    });
});

EM_JS(void, ws_view, (int* out), {
    var ws = Module.ws, r = ws.screen.getBoundingClientRect(), d = ws.ratio();
    // How far the page's text reaches in from the top and from the bottom edge.
    var reach = function(id, fromTop) {
        var e = document.getElementById(id), t = e && e.getBoundingClientRect();
        if (!t || !t.height) return 0;
        return Math.ceil((fromTop ? t.bottom - r.top : r.bottom - t.top) * d);
    };
    HEAP32.set([Math.round(r.width * d), Math.round(r.height * d), Math.round(12 * d),
                reach("title", true), reach("about", false)], out >> 2);
});

EM_JS(int, ws_create, (int dialog, int width, int height, int caption, const char* title,
                       const char* label), {
    var ws = Module.ws, id = ws.next++;
    var c = document.createElement("canvas");
    c.id = dialog ? (document.getElementById("device") ? "device" + id : "device") : "box";
    c.width = width;
    c.height = height;
    c.style.cssText = "position:absolute;display:none;image-rendering:pixelated;touch-action:none";
    c.wsSize = [width, height, caption];
    var targets = [c];
    if (dialog) {
        c.setAttribute("role", "img");
        var title = document.getElementById("title");
        c.setAttribute("aria-label", UTF8ToString(label) || (title ? title.textContent : ""));
        if (ws.description) c.setAttribute("aria-description", ws.description);
    }
    if (caption) {
        // The box's caption, in the page's own text at the box's scale (ws_place sizes it).
        var bar = c.wsCaption = document.createElement("div");
        bar.id = c.id + "-caption";
        bar.style.cssText = "position:absolute;display:none;background:#2b579a;color:#fff;" +
            "font-family:sans-serif;white-space:nowrap;overflow:hidden;touch-action:none;" +
            "user-select:none;cursor:default";
        var text = document.createElement("span"), close = document.createElement("span");
        text.textContent = UTF8ToString(title);
        close.textContent = "\u00d7";
        close.setAttribute("aria-label", "Close");
        close.style.cssText = "position:absolute;right:0;top:0;text-align:center";
        bar.appendChild(text);
        bar.appendChild(close);
        bar.wsClose = close;
        c.setAttribute("role", "dialog");
        c.setAttribute("aria-label", UTF8ToString(title));
        ws.stage.appendChild(bar);
        targets.push(bar);
    }
    var mouse = function(type) {
        return function(e) {
            if (type != 1 && e.button != 0) return;
            if (type == 2) {
                e.currentTarget.setPointerCapture(e.pointerId);
                ws.lastPress = e.timeStamp;
            }
            var p = ws.point(e);
            ws.push([type, id, p[0], p[1], ws.time(e), 0, 0, (e.buttons & 1) ? 1 : 0]);
            e.preventDefault();
        };
    };
    targets.forEach(function(t) {
        t.addEventListener("pointermove", mouse(1));
        t.addEventListener("pointerdown", mouse(2));
        t.addEventListener("pointerup", mouse(3));
        t.addEventListener("contextmenu", function(e) { e.preventDefault(); });
    });
    ws.stage.appendChild(c);
    ws.canvases[id] = c;
    return id;
});

EM_JS(void, ws_destroy, (int id), {
    var c = Module.ws.canvases[id];
    if (!c) return;
    if (c.wsCaption) c.wsCaption.remove();
    c.remove();
    delete Module.ws.canvases[id];
});

EM_JS(void, ws_place, (int id, int x, int y, int s), {
    var c = Module.ws.canvases[id], size = c.wsSize;
    c.style.left = x + "px";
    c.style.top = y + "px";
    c.style.width = size[0] * s + "px";
    c.style.height = size[1] * s + "px";
    var bar = c.wsCaption;
    if (!bar) return;
    var h = size[2] * s;
    bar.style.left = x + "px";
    bar.style.top = (y - h) + "px";
    bar.style.width = size[0] * s + "px";
    bar.style.height = bar.style.lineHeight = h + "px";
    bar.style.fontSize = 12 * s + "px";
    bar.firstChild.style.paddingLeft = 8 * s + "px";
    bar.wsClose.style.width = h + "px";
});

EM_JS(void, ws_show, (int id, int visible), {
    var c = Module.ws.canvases[id];
    c.style.display = visible ? "block" : "none";
    if (c.wsCaption) c.wsCaption.style.display = visible ? "block" : "none";
});

EM_JS(void, ws_clip, (int id, const char* path), {
    var p = UTF8ToString(path);
    Module.ws.canvases[id].style.clipPath = p ? "path(\"" + p + "\")" : "";
});

EM_JS(void, ws_cursor, (int id, int sizeAll), {
    Module.ws.canvases[id].style.cursor = sizeAll ? "move" : "default";
});

EM_JS(void, ws_put, (int id, const uint8_t* rgba, int x, int y, int width, int height), {
    var c = Module.ws.canvases[id];
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    c.getContext("2d").putImageData(new ImageData(pixels, width, height), x, y);
    // For the benchmark: when the first frame and the latest pixels reached the page.
    Module.ws.lastPut = performance.now();
    if (!Module.ws.firstPut) Module.ws.firstPut = Module.ws.lastPut;
});

// The favicon and the description are not needed for the first frame: they are made once the
// program waits, at the end of the task that changed them.
EM_JS(void, ws_icon, (const uint8_t* rgba, int width, int height), {
    var bytes = new Uint8ClampedArray(HEAPU8.buffer.slice(rgba, rgba + width * height * 4));
    var pixels = new ImageData(bytes, width, height);
    queueMicrotask(function() {
        var c = document.createElement("canvas");
        c.width = width;
        c.height = height;
        c.getContext("2d").putImageData(pixels, 0, 0);
        var link = document.querySelector("link[rel~=icon]");
        if (!link) {
            link = document.createElement("link");
            link.rel = "icon";
            document.head.appendChild(link);
        }
        link.href = c.toDataURL("image/png");
    });
});

EM_JS(void, ws_describe, (const char* text), {
    var ws = Module.ws;
    ws.description = UTF8ToString(text);
    if (ws.describing) return;
    ws.describing = true;
    queueMicrotask(function() {
        ws.describing = false;
        var c = document.getElementById("device");
        if (c && c.getAttribute("aria-description") != ws.description)
            c.setAttribute("aria-description", ws.description);
    });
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
    for (var id in ws.canvases) {
        if (ws.canvases[id].wsCaption) ws.canvases[id].wsCaption.remove();
        ws.canvases[id].remove();
    }
    ws.canvases = {};
    var p = document.createElement("p");
    p.id = "ended";
    p.textContent = "The simulator has ended. Reload the page to start it again.";
    ws.screen.appendChild(p);
    document.title = "The simulator has ended";
});
// clang-format on

namespace web {

View StageView() {
    ws_init();
    int32_t v[5];
    ws_view(v);
    View view;
    view.width = v[0];
    view.height = v[1];
    view.margin = v[2];
    view.top = v[3];
    view.bottom = v[4];
    return view;
}

int CreateCanvas(bool dialog, int width, int height, int captionHeight, const char* title,
                 const char* label) {
    ws_init();
    return ws_create(dialog, width, height, captionHeight, title ? title : "", label ? label : "");
}

void DestroyCanvas(int id) {
    ws_destroy(id);
}

void PlaceCanvas(int id, int x, int y, int s) {
    ws_place(id, x, y, s);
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

void SetPageIcon(const uint8_t* rgba, int width, int height) {
    ws_init();
    ws_icon(rgba, width, height);
}

void DescribeDevice(const std::string& text) {
    ws_init();
    ws_describe(text.c_str());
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
