/*
 * Shows a message in a window of its own and blocks until it is answered. The text is laid out and
 * drawn once into a bitmap, which is copied to the window at the start and again at each exposure.
 * A nested event loop runs meanwhile: it hands the box its own events and every key press, and
 * otherwise heeds only a quit request and exposures of the other windows. The result is IDOK on
 * every path, even when no window could be made.
 */
#include <cstdio>

#include "platform/window/dialog_geometry.h"
#include "platform/window/message_box.h"
#include "platform/window/sdl_internal.h"

namespace {

struct Box {
    SDL_Window* window = nullptr;
    CBitmap image;
    MessageBoxLayout layout;
    bool armed = false;  // the button was pressed and not yet released
    bool done = false;
};

bool InButton(const Box& box, int x, int y) {
    return box.layout.okButton.PtInRect(CPoint(x, y));
}

void HandleBoxEvent(Box* box, const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                PresentPixels(box->window, box->image, box->image.Bounds());
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) box->done = true;
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE || k == SDLK_SPACE)
                box->done = true;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // A left press outside the button disarms it, so a drag that starts elsewhere and ends
            // on the button does not answer.
            if (e.button.button == SDL_BUTTON_LEFT)
                box->armed = InButton(*box, e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && box->armed &&
                InButton(*box, e.button.x, e.button.y))
                box->done = true;
            // Any button's release disarms: left press on OK, right release, then left release
            // leaves the box open.
            box->armed = false;
            break;
        default:
            break;
    }
}

// Gives 0 for events tied to no window here; SDL numbers windows from 1, so 0 never matches the
// box.
Uint32 WindowOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            return e.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return e.key.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.windowID;
        case SDL_MOUSEMOTION:
            return e.motion.windowID;
        default:
            return 0;
    }
}

// While the box is up the other windows take no input, as an owner of a modal box does not;
// they are still repainted when uncovered.
void HandleOtherEvent(const SDL_Event& e, const std::vector<SdlWindow*>& others) {
    if (e.type != SDL_WINDOWEVENT || e.window.event != SDL_WINDOWEVENT_EXPOSED) return;
    for (SdlWindow* w : others)
        if (w->Id() == e.window.windowID) w->Invalidate(CRect(0, 0, w->Width(), w->Height()));
}

}  // namespace

int RunFallbackMessageBox(const char* text, const char* caption, UINT type, SDL_Window* parent,
                          const std::vector<SdlWindow*>& others) {
    Box box;
    box.layout = LayoutMessageBox(text, type);
    const CSize size = box.layout.size;
    // These values stand if SDL cannot tell the usable bounds, as the call's result is not
    // checked.
    SDL_Rect work{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &work);
    // SDL gives a width, CRect takes edges: x 100 with w 800 makes the right edge 900.
    const CPoint at =
        CentreInWorkArea(CRect(work.x, work.y, work.x + work.w, work.y + work.h), size.cx, size.cy);
    box.window = SDL_CreateWindow(caption, at.x, at.y, size.cx, size.cy, SDL_WINDOW_HIDDEN);
    if (!box.window || !SDL_GetWindowSurface(box.window) ||
        !box.image.CreateBitmap(size.cx, size.cy)) {
        // Nothing can be shown at all; the message is not lost for whoever watches.
        std::fprintf(stderr, "%s: %s\n", caption, text);
        if (box.window) SDL_DestroyWindow(box.window);
        return IDOK;
    }
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&box.image);
        DrawMessageBox(&dc, box.layout, text);
        dc.SelectObject(old);
    }
    // Set while the box is still hidden, so that it is already tied to its parent when it appears.
    if (parent) SDL_SetWindowModalFor(box.window, parent);
    SDL_ShowWindow(box.window);
    SDL_RaiseWindow(box.window);
    PresentPixels(box.window, box.image, box.image.Bounds());
    const Uint32 id = SDL_GetWindowID(box.window);
    bool quit = false;
    while (!box.done) {
        SDL_Event e;
        if (!SDL_PollEvent(&e)) {
            // The queue is empty, so owed repaints are done now; after painting, the queue is
            // polled again before the loop blocks.
            bool painted = false;
            for (SdlWindow* w : others)
                painted |= w->PaintIfInvalid();
            if (painted) continue;
            // A failed wait ends the box as if answered, rather than spinning.
            if (!SDL_WaitEvent(&e)) break;
        }
        if (e.type == SDL_QUIT) {
            quit = box.done = true;
        } else if (WindowOf(e) == id || e.type == SDL_KEYDOWN) {
            // Keys count whichever window has the focus, so Return answers even if the focus
            // stayed with the parent.
            HandleBoxEvent(&box, e);
        } else {
            HandleOtherEvent(e, others);
        }
    }
    SDL_DestroyWindow(box.window);
    if (quit) {
        // The quit request is for the program: the box goes, and the dialog sees it next.
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
    return IDOK;
}
