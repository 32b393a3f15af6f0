// What a top-level window of either X back end (x11/, and sdl/ on X11) does on a desktop,
// whether a window manager runs or not, starts late or comes and goes: it asks for no frame
// itself, takes the keyboard when mapped where nobody would give it, and is moved by the
// program itself where no window manager offers the move. Plain types and X's own only, like
// xlib.h.
#pragma once

#include <X11/Xlib.h>

#include "platform/window/native.h"
#include "platform/window/xlib/xlib.h"

namespace xlib {

// No decorations (_MOTIF_WM_HINTS), the atom interned by the caller's Atoms (created where
// the server had none): a window manager that starts later adopts the window frameless too.
void SetFrameless(Display* display, const Atoms& atoms, XID window);

// Gives a shown window the keyboard each time the server maps it, where no one else would:
// without a window manager the window sets the focus itself, at every map (another program
// may unmap and map it again); with one it asks that window manager once for activation
// (_NET_ACTIVE_WINDOW): at the first map after Shown, and once more for a window manager that
// was not there at the last request (one that starts late, or anew). A window that is not
// viewable when the focus would be set is left alone, and the server's refusal of a window
// gone meanwhile is swallowed.
class FocusOnMap {
public:
    void Shown() { m_askedOf = kNotAsked; }
    void Mapped(Display* display, const Atoms& atoms, XID window);

private:
    static constexpr XID kNotAsked = ~XID(0);
    XID m_askedOf = kNotAsked;  // the window manager last asked, 0 for none
};

// The program's own move of a window, where no window manager offers one: while the left
// button is held the window's corner follows the pointer exactly (its place at the start plus
// how far the pointer has gone from the press), and the pointer is grabbed for the window
// until the release, as the platform's system move does.
class OwnMove {
public:
    // Starts from the press at `pressRoot` on the screen, and moves the window to where the
    // pointer is now; false (and nothing moves) when the pointer cannot be grabbed or the
    // button is up.
    bool Start(Display* display, XID window, native::Point pressRoot);
    bool Active() const { return m_active; }
    // The pointer is at `root`: the window goes with it.
    void Follow(Display* display, XID window, native::Point root);
    // The button's release at `root`: the last step, and the pointer let go.
    void End(Display* display, XID window, native::Point root);

private:
    bool m_active = false;
    native::Point m_press;
    native::Point m_origin;  // the window's corner at the press
};

}  // namespace xlib
