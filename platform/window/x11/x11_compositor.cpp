// The compositing manager, whether one runs: the owner of _NET_WM_CM_S<screen>, asked at the
// start and followed while the program runs through XFixes' selection events, and what the
// windows made from then on are made with. A window already made keeps its visual: its
// bounding shape shows the device alone with or without a compositor.
#include "platform/window/x11/x11_internal.h"
#include "platform/window/xlib/xfixes.h"

namespace x11 {

namespace {

std::string SelectionName(int screen) {
    return "_NET_WM_CM_S" + std::to_string(screen);
}

// The 32-bit TrueColor visual whose colour channels are the screen's own, so that the pixels
// of the core go as they are, with the alpha in the top byte; its colormap made once.
bool FindArgbVisual(Connection* c) {
    if (c->colormap) return true;
    XVisualInfo info{};
    if (!XMatchVisualInfo(c->display, c->screen, 32, TrueColor, &info)) return false;
    const Visual* v = c->visual;
    if (info.red_mask != v->red_mask || info.green_mask != v->green_mask ||
        info.blue_mask != v->blue_mask || ((v->red_mask | v->green_mask | v->blue_mask) >> 24))
        return false;
    c->colormap = XCreateColormap(c->display, c->root, info.visual, AllocNone);
    c->argbVisual = info.visual;
    return c->colormap != 0;
}

// Under a compositor the ARGB visual, which it blends by the alpha; elsewhere, or where the
// server has none such, the screen's own.
void Choose(Connection* c, bool compositing) {
    c->compositing = compositing;
    c->argb = compositing && FindArgbVisual(c);
    c->windowVisual = c->argb ? c->argbVisual : c->visual;
    c->windowDepth = c->argb ? 32 : c->depth;
}

}  // namespace

// The atom is looked up without being made: on a server where no one has named it, no one
// owns it, and the one round trip is all a desktop without a compositor pays at the start.
void ChooseWindowVisual(Connection* c) {
    const Atom selection = XInternAtom(c->display, SelectionName(c->screen).c_str(), True);
    Choose(c, selection != None && XGetSelectionOwner(c->display, selection) != None);
}

// After the first frame, which it would only hold up. The owner is asked again once the
// server tells of changes: one that came between the start and the request is not missed.
void WatchCompositor(Connection* c) {
    if (c->compositorWatched) return;
    c->compositorWatched = true;
    c->compositorSelection = XInternAtom(c->display, SelectionName(c->screen).c_str(), False);
    c->compositorNotice = xlib::WatchSelectionOwner(c->display, c->compositorSelection);
    if (!c->compositorNotice) return;
    const bool now = XGetSelectionOwner(c->display, c->compositorSelection) != None;
    if (now != c->compositing) Choose(c, now);
}

bool OnCompositorNotice(Connection* c, const XEvent& e) {
    XID owner = 0;
    if (!xlib::IsOwnerNotice(e, c->compositorNotice, c->compositorSelection, &owner)) return false;
    Choose(c, owner != 0);
    return true;
}

}  // namespace x11
