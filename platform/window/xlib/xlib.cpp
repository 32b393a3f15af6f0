/*
 * Puts the questions and requests of an X client to the server and the window manager. InternAtoms
 * comes first, since the functions that take an Atoms index the table it fills. What is known of
 * the desktop is read from root-window properties, batched where reads can share a round trip, and
 * falls back to the monitor or the whole screen. Requests travel the other way, as client messages
 * sent to the root or as properties and shapes set on the window. WindowManager and WorkArea keep
 * their last finding in statics, as a guess that the next call checks.
 */
#include "platform/window/xlib/xlib.h"

#include <X11/Xatom.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/window/xlib/batch.h"
#include "platform/window/xlib/properties.h"
#include "platform/window/xlib/randr.h"

namespace xlib {

namespace {

// The order must be that of atom::AtomId: InternAtoms writes the atom of the i-th name into slot
// i, so a name out of place gives two ids each other's atoms without any error.
const char* const kAtomNames[atom::kAtomCount] = {
    "WM_PROTOCOLS",
    "WM_DELETE_WINDOW",
    "WM_STATE",
    "_MOTIF_WM_HINTS",
    "_NET_WM_PID",
    "_NET_WM_ICON",
    "_NET_WM_NAME",
    "UTF8_STRING",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_STATE",
    "_NET_WM_STATE_MODAL",
    "_NET_WM_MOVERESIZE",
    "_NET_ACTIVE_WINDOW",
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_SUPPORTED",
    "_NET_WORKAREA",
    "_NET_CURRENT_DESKTOP",
    "_COMPTON_SHADOW",
    "_GTK_FRAME_EXTENTS",
};

// _NET_WM_MOVERESIZE's actions, and the source that says an application asks.
constexpr long kMoveResizeMove = 8;
constexpr long kMoveResizeCancel = 11;
constexpr long kSourceApplication = 1;

void SendMoveResize(Display* display, const Atoms& atoms, XID window, native::Point root,
                    long action) {
    SendToWindowManager(display, window, atoms[atom::kNetWmMoveResize], root.x, root.y, action,
                        Button1, kSourceApplication);
    // XSendEvent only fills Xlib's output buffer; unflushed, the request could sit there while the
    // user is already dragging.
    XFlush(display);
}

}  // namespace

void InternAtoms(Display* display, Atoms* atoms) {
    // False has the server make the atoms it lacks, so a property can be set under a name no other
    // client has used yet.
    XInternAtoms(display, const_cast<char**>(kAtomNames), atom::kAtomCount, False, atoms->atoms);
}

std::vector<unsigned long> Cardinals(Display* display, XID window, Atom property, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // The length counts 32-bit units, so at most 1024 items are read. A property of another type
    // still answers Success, but with a count of 0, and an absent one with format 0; both leave
    // the list empty.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* v = reinterpret_cast<const unsigned long*>(data);  // longs for 32-bit data
        values.assign(v, v + count);
    }
    if (data) XFree(data);
    return values;
}

XID WindowManager(Display* display, const Atoms& atoms) {
    // The check window found last on this connection is asked about in the round trip that
    // reads the root's, so that where it is still the one (as nearly always) no second trip
    // is needed. The guess is checked as any answer is: a stale one (another connection at
    // the same address, a window manager gone) costs only that second trip.
    static Display* lastDisplay = nullptr;
    static XID lastFound = 0;
    const XID guess = display == lastDisplay ? lastFound : 0;
    const Atom check = atoms[atom::kNetSupportingWmCheck];
    std::vector<unsigned long> onRoot, onGuess;
    if (guess) {
        PropertyBatch batch(display);
        batch.Cardinals(DefaultRootWindow(display), check, XA_WINDOW, &onRoot);
        batch.Cardinals(guess, check, XA_WINDOW, &onGuess, true);
        batch.Wait();
    } else {
        onRoot = Cardinals(display, DefaultRootWindow(display), check, XA_WINDOW);
    }
    XID found = 0;
    if (!onRoot.empty() && onRoot[0]) {
        const XID named = onRoot[0];
        // On a first call guess is 0 and named is not, so the check window is read on its own, in
        // a second round trip.
        const auto onCheck = named == guess ? onGuess : Cardinals(display, named, check, XA_WINDOW);
        // The window must name itself: if the root still names a window that is gone, onCheck is
        // empty and the answer is 0.
        if (!onCheck.empty() && onCheck[0] == named) found = named;
    }
    lastDisplay = display;
    lastFound = found;
    return found;
}

bool Supports(Display* display, const Atoms& atoms, Atom what) {
    const auto supported =
        Cardinals(display, DefaultRootWindow(display), atoms[atom::kNetSupported], XA_ATOM);
    return std::find(supported.begin(), supported.end(), what) != supported.end();
}

namespace {

// The size is the one Xlib holds for the connection, so this costs no round trip.
native::Rect ScreenOf(Display* display) {
    const int screen = DefaultScreen(display);
    return {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

}  // namespace

native::Rect PrimaryMonitor(Display* display) {
    const native::Rect screen = ScreenOf(display);
    std::vector<Monitor> monitors;
    if (!RandrMonitors(display, &monitors)) return screen;
    return ChooseMonitor(monitors, screen);
}

native::Rect WorkArea(Display* display, const Atoms& atoms, bool windowManager) {
    // A window manager that has gone may leave its work areas on the root, so without a running
    // one they are not read at all.
    if (!windowManager) return PrimaryMonitor(display);
    const XID root = DefaultRootWindow(display);
    // The desktop's two properties come in while the monitors are asked for, and with them the
    // per-monitor areas' atom for the desktop that was current last time (published by some
    // window managers only: looked up, not made): one round trip, where the desktop is the
    // same.
    static uint32_t lastDesktop = 0;
    auto perMonitorName = [](uint32_t d) { return "_GTK_WORKAREAS_D" + std::to_string(d); };
    const uint32_t guess = lastDesktop;
    std::vector<unsigned long> current, workAreas;
    Atom perMonitor = None;
    PropertyBatch batch(display);
    batch.Cardinals(root, atoms[atom::kNetCurrentDesktop], XA_CARDINAL, &current);
    batch.Cardinals(root, atoms[atom::kNetWorkArea], XA_CARDINAL, &workAreas);
    batch.LookUp(perMonitorName(guess).c_str(), &perMonitor);
    const native::Rect monitor = PrimaryMonitor(display);
    batch.Wait();
    const native::Rect screen = ScreenOf(display);
    const uint32_t desktop = CurrentDesktop(current);
    lastDesktop = desktop;
    // With a guess of 0 and desktop 2 now current, the atom found for _GTK_WORKAREAS_D0 is
    // replaced by that of _GTK_WORKAREAS_D2, or by None where no client has made that name.
    if (desktop != guess) perMonitor = XInternAtom(display, perMonitorName(desktop).c_str(), True);
    const auto areas = perMonitor ? ListedAreas(Cardinals(display, root, perMonitor, XA_CARDINAL),
                                                0, UINT64_MAX, screen)
                                  : std::vector<native::Rect>();
    // _NET_WORKAREA holds x, y, width and height for each desktop in turn, so the area of desktop
    // 2 is items 8 to 11.
    const auto whole = ListedAreas(workAreas, desktop, 1, screen);
    return WorkAreaOnMonitor(monitor, areas, whole.empty() ? nullptr : &whole[0]);
}

void SendToWindowManager(Display* display, XID window, Atom type, long d0, long d1, long d2,
                         long d3, long d4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    // Items of format 32 travel in longs on the client's side, whatever the size of a long.
    const long data[5] = {d0, d1, d2, d3, d4};
    for (int i = 0; i < 5; ++i)
        e.xclient.data.l[i] = data[i];
    // The event goes to the clients that selected either mask on the root, which is how the window
    // manager gets it; the window it concerns is named only inside the message. Nothing is flushed
    // here.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void AskMove(Display* display, const Atoms& atoms, XID window, native::Point root) {
    SendMoveResize(display, atoms, window, root, kMoveResizeMove);
}

void CancelMove(Display* display, const Atoms& atoms, XID window, native::Point root) {
    SendMoveResize(display, atoms, window, root, kMoveResizeCancel);
}

void AskNoShadow(Display* display, const Atoms& atoms, XID window, XID parent) {
    const long none = 0, noExtents[4] = {0, 0, 0, 0};
    if (!parent)
        XChangeProperty(display, window, atoms[atom::kGtkFrameExtents], XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(noExtents), 4);
    // The parent may be 0 or, for a window without a frame, the root itself; both are skipped, as
    // a hint on the root would not be about this window.
    for (const XID w : {window, parent})
        if (w && w != DefaultRootWindow(display))
            XChangeProperty(display, w, atoms[atom::kComptonShadow], XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&none), 1);
}

ShapeSupport QueryShape(Display* display) {
    int event = 0, error = 0, major = 0, minor = 0;
    ShapeSupport s;
    s.bounding = XShapeQueryExtension(display, &event, &error) &&
                 XShapeQueryVersion(display, &major, &minor);
    // Version 1.0 gives bounding shapes only, 1.1 and 2.0 input shapes too; without the extension
    // the version is never asked and both stay false.
    s.input = s.bounding && (major > 1 || (major == 1 && minor >= 1));
    return s;
}

native::Rect SetShape(Display* display, XID window, ShapeSupport shape, int width, int height,
                      const native::Rect* rects, size_t count, int scale) {
    if (!rects) {
        // A mask of None takes the shape away and the window is its full rectangle again. That
        // differs from a count of 0 with rects given, which sets an empty shape.
        XShapeCombineMask(display, window, ShapeBounding, 0, 0, 0, ShapeSet);
        if (shape.input) XShapeCombineMask(display, window, ShapeInput, 0, 0, 0, ShapeSet);
        return {0, 0, width, height};
    }
    // Clipped to the window, which also keeps every rectangle within X's 16 bits. The seam
    // promises no order, so the server is told none.
    std::vector<XRectangle> xr;
    // Starts inside out, left and top at the far edges and right and bottom at 0, so that the
    // first rectangle kept replaces all four sides.
    native::Rect extent{width, height, 0, 0};
    for (size_t i = 0; i < count; ++i) {
        const int l = std::max(rects[i].left, 0), t = std::max(rects[i].top, 0);
        const int r = std::min(rects[i].right, width), b = std::min(rects[i].bottom, height);
        if (l >= r || t >= b) continue;
        // Clipping is done before scaling: in a 100 x 100 window at scale 2, a rectangle from (-5,
        // 10) to (20, 30) is sent as x 0, y 20, 40 x 40, while the extent keeps 0, 10, 20, 30 in
        // the core's pixels.
        xr.push_back({static_cast<short>(l * scale), static_cast<short>(t * scale),
                      static_cast<unsigned short>((r - l) * scale),
                      static_cast<unsigned short>((b - t) * scale)});
        extent = {std::min(extent.left, l), std::min(extent.top, t), std::max(extent.right, r),
                  std::max(extent.bottom, b)};
    }
    const int n = static_cast<int>(xr.size());
    XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, xr.data(), n, ShapeSet, Unsorted);
    if (shape.input)
        XShapeCombineRectangles(display, window, ShapeInput, 0, 0, xr.data(), n, ShapeSet,
                                Unsorted);
    // With nothing kept, extent is still inside out, so an empty rectangle is returned in its
    // place.
    return xr.empty() ? native::Rect{} : extent;
}

}  // namespace xlib
