// The X11 back end's window: its making, its properties for the window manager, its place,
// shape and pointer shape (its icons: x11_icon.cpp), and the keyboard focus when it is shown
// and when a box goes.
#include <X11/Xatom.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/window/x11/x11_internal.h"

namespace x11 {

namespace {

constexpr long kEventMask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask |
                            ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            EnterWindowMask | FocusChangeMask | PropertyChangeMask;
constexpr int kMaxSide = 32767;  // X's coordinates are 16 bits

void SetAtoms(const Connection& c, XID w, Atom property, Atom type, const long* values, int n) {
    XChangeProperty(c.display, w, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), n);
}

// Wherever the desktop's monitors and work areas would put it, a window is placed where it
// shows.
native::Point OnScreen(const Connection& c, native::Point at, int width, int height) {
    const native::Rect screen{0, 0, DisplayWidth(c.display, c.screen),
                              DisplayHeight(c.display, c.screen)};
    return xlib::OnScreen(at, width, height, screen);
}

}  // namespace

std::unique_ptr<X11Window> X11Window::Create(Connection* c, native::Host* host,
                                             const native::WindowSpec& spec, std::string* error) {
    const int s = c->scale;
    const std::string problem = native::WindowSizeProblem(spec, s, kMaxSide);
    if (!problem.empty()) {
        if (error) *error = problem;
        return nullptr;
    }
    ErrorTrap trap(c->display);
    XSetWindowAttributes a{};
    // No background: the server leaves the pixels to the program, which paints every exposed
    // part, instead of clearing them first and flickering.
    a.background_pixmap = 0;
    a.border_pixel = 0;
    a.bit_gravity = NorthWestGravity;
    a.event_mask = kEventMask;
    a.colormap = c->argb ? c->colormap : DefaultColormap(c->display, c->screen);
    const native::Point at = OnScreen(*c, spec.topLeft, spec.width * s, spec.height * s);
    const XID id =
        XCreateWindow(c->display, c->root, at.x, at.y, spec.width * s, spec.height * s, 0,
                      c->windowDepth, InputOutput, c->windowVisual,
                      CWBackPixmap | CWBorderPixel | CWBitGravity | CWEventMask | CWColormap, &a);
    std::unique_ptr<X11Window> window(new X11Window(c, host, spec, id));
    if (c->argb) window->SetAlpha(nullptr, 0);
    window->SetProperties(spec);
    if (!id || trap.Failed()) {
        if (error) *error = "the X server refused to create a window";
        return nullptr;
    }
    // Made now rather than when first shown, so that a window without pixels is never mapped:
    // the program ends instead, saying so.
    if (!window->MakeImage()) {
        if (error)
            *error = "cannot make the window's image of " + std::to_string(spec.width * s) + " x " +
                     std::to_string(spec.height * s) + " pixels (out of memory)";
        return nullptr;
    }
    return window;
}

X11Window::X11Window(Connection* c, native::Host* host, const native::WindowSpec& spec, XID id)
    : m_c(c),
      m_host(host),
      m_id(id),
      m_role(spec.role),
      m_width(spec.width),
      m_height(spec.height),
      m_scale(c->scale),
      m_visual(c->windowVisual),
      m_depth(c->windowDepth),
      m_origin(OnScreen(*c, spec.topLeft, spec.width * c->scale, spec.height * c->scale)),
      m_shapeExtent{0, 0, spec.width, spec.height} {
    if (auto* owner = dynamic_cast<X11Window*>(spec.owner)) m_owner = owner->Id();
    m_c->windows.push_back(this);
}

X11Window::~X11Window() {
    auto& all = m_c->windows;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    m_c->timers.KillAll(m_host);
    if (!m_id) return;
    Hide();
    FreeImage();
    Display* d = m_c->display;
    if (m_gc) XFreeGC(d, m_gc);
    if (m_iconPixmap) XFreePixmap(d, m_iconPixmap);
    if (m_iconMask) XFreePixmap(d, m_iconMask);
    if (!m_destroyed) XDestroyWindow(d, m_id);
    XFlush(d);
}

void X11Window::SetProperties(const native::WindowSpec& spec) {
    const Connection& c = *m_c;
    Display* d = c.display;
    const std::string title = spec.title ? spec.title : "";
    XChangeProperty(d, m_id, c[kNetWmName], c[kUtf8String], 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    XStoreName(d, m_id, title.c_str());
    std::string name = spec.programClass ? spec.programClass : "wristsim";
    XClassHint hint{name.data(), name.data()};
    XSetClassHint(d, m_id, &hint);
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    XTextProperty machine{reinterpret_cast<unsigned char*>(host), XA_STRING, 8, std::strlen(host)};
    XSetWMClientMachine(d, m_id, &machine);
    const long pid = getpid();
    SetAtoms(c, m_id, c[kNetWmPid], XA_CARDINAL, &pid, 1);
    Atom protocols[] = {c[kWmDeleteWindow]};
    XSetWMProtocols(d, m_id, protocols, 1);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(d, m_id, &hints);
    SetSizeHints();

    const bool box = m_role == native::Role::MessageBox;
    const long type = box ? c[kNetWmWindowTypeDialog] : c[kNetWmWindowTypeNormal];
    SetAtoms(c, m_id, c[kNetWmWindowType], XA_ATOM, &type, 1);
    if (box) {
        if (m_owner) XSetTransientForHint(d, m_id, m_owner);
        const long modal = c[kNetWmStateModal];
        SetAtoms(c, m_id, c[kNetWmState], XA_ATOM, &modal, 1);
    } else {
        xlib::SetFrameless(d, c.atoms, m_id);
        xlib::AskNoShadow(d, c.atoms, m_id);
    }
}

// The place the program chose and a fixed size: window managers place a window where its
// hints say only when they say the user chose it.
void X11Window::SetSizeHints() {
    XSizeHints* size = XAllocSizeHints();
    if (!size) return;
    size->flags = USPosition | PPosition | PMinSize | PMaxSize;
    size->x = m_origin.x;
    size->y = m_origin.y;
    size->min_width = size->max_width = m_width * m_scale;
    size->min_height = size->max_height = m_height * m_scale;
    XSetWMNormalHints(m_c->display, m_id, size);
    XFree(size);
}

void X11Window::ClientSize(int* width, int* height) const {
    *width = m_width;
    *height = m_height;
}

void X11Window::SetPosition(native::Point p) {
    p = OnScreen(*m_c, p, m_width * m_scale, m_height * m_scale);
    m_origin = p;
    SetSizeHints();
    XMoveWindow(m_c->display, m_id, p.x, p.y);
}

void X11Window::Show() {
    if (m_shown || m_destroyed) return;
    m_shown = true;
    m_focus.Shown();
    XMapRaised(m_c->display, m_id);
    XFlush(m_c->display);
    // The image's round trip to the server, while the window manager maps the window.
    MakeImage();
}

void X11Window::Hide() {
    if (!m_shown || m_destroyed) return;
    m_shown = false;
    GiveFocusBack();
    XWithdrawWindow(m_c->display, m_id, m_c->screen);
    XFlush(m_c->display);
}

void X11Window::OnDestroyed() {
    m_destroyed = true;
    m_shown = m_mapped = m_exposed = false;
    m_ownMove = {};
    m_host->Destroyed();
}

// A box that goes with the keyboard gives it back to its owner, which would otherwise be
// left without it where no window manager hands it on.
void X11Window::GiveFocusBack() {
    if (!m_owner) return;
    XID focus = 0;
    int revert = 0;
    XGetInputFocus(m_c->display, &focus, &revert);
    // Unmapped by another program, the box has lost the keyboard to its parent, the root,
    // where no one else took it.
    const bool reverted = !m_mapped && (focus == m_c->root || focus == PointerRoot || !focus);
    if (focus != m_id && !reverted) return;
    if (WindowManager(*m_c))
        xlib::AskActivation(m_c->display, m_c->atoms, m_owner, RequestTime(), m_id);
    XSetInputFocus(m_c->display, m_owner, RevertToParent, CurrentTime);
}

void X11Window::ActivateOnMap() {
    // The time is the window manager's only.
    const XID wm = WindowManager(*m_c);
    m_focus.Mapped(m_c->display, m_c->atoms, m_id, wm, wm ? RequestTime() : CurrentTime);
}

Time X11Window::RequestTime() {
    if (!m_c->lastTime)
        m_c->lastTime = xlib::ServerTime(m_c->display, m_id, (*m_c)[kNetWmPid], XA_CARDINAL);
    return m_c->lastTime;
}

void X11Window::SetShape(const native::Rect* rects, size_t count) {
    if (Blended()) return SetBlendedShape(rects, count);
    if (!m_c->shape.bounding) return;
    m_shapeExtent =
        xlib::SetShape(m_c->display, m_id, m_c->shape, m_width, m_height, rects, count, m_scale);
}

void X11Window::SetCursor(native::Cursor cursor) {
    if (m_cursorSet && cursor == m_cursor) return;
    m_cursorSet = true;
    m_cursor = cursor;
    XDefineCursor(m_c->display, m_id, CursorFor(m_c, cursor));
}

// Where the window's corner is on the screen, asked of the server: after the window manager
// has put the window into a frame, or configured it, the event alone does not tell.
void X11Window::ReadOrigin() {
    int x = 0, y = 0;
    XID child = 0;
    if (XTranslateCoordinates(m_c->display, m_id, m_c->root, 0, 0, &x, &y, &child))
        m_origin = {x, y};
}

void X11Window::ReadIconic() {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom state = (*m_c)[kWmState];
    m_wmIconic = XGetWindowProperty(m_c->display, m_id, state, 0, 2, False, state, &type, &format,
                                    &count, &after, &data) == Success &&
                 data && format == 32 && count >= 1 &&
                 reinterpret_cast<const unsigned long*>(data)[0] == IconicState;
    if (data) XFree(data);
    PublishIconsIfDue();
}

}  // namespace x11
