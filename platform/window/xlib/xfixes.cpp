#include "platform/window/xlib/xfixes.h"

// Xlibint.h before the protocol headers, which use its types.
// clang-format off
#include <X11/Xlibint.h>
extern "C" {  // a header without C++ guards
#include <X11/extensions/extutil.h>
}
#include <X11/extensions/xfixeswire.h>
#include <X11/extensions/xfixesproto.h>
// clang-format on

namespace xlib {

namespace {

constexpr int kMajor = 1;  // the first version with selection events

// A notice as Xlib hands it on: the first fields any XEvent has, then the notice's own.
struct OwnerNotice {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    XID window;
    int subtype;
    XID owner;
    Atom selection;
    Time timestamp;
    Time selectionTimestamp;
};
static_assert(sizeof(OwnerNotice) <= sizeof(XEvent), "a notice fits an XEvent");

XExtensionInfo* Info() {
    static XExtensionInfo* info = XextCreateExtension();
    return info;
}

int Closed(Display* display, XExtCodes*) {
    return XextRemoveDisplay(Info(), display);
}

Bool WireToEvent(Display* dpy, XEvent* event, xEvent* wire);

const XExtensionHooks* Hooks() {
    static const XExtensionHooks hooks = [] {
        XExtensionHooks h{};
        h.close_display = Closed;
        h.wire_to_event = WireToEvent;
        return h;
    }();
    return &hooks;
}

XExtDisplayInfo* Find(Display* dpy) {
    XExtDisplayInfo* info = XextFindDisplay(Info(), dpy);
    if (!info)
        info = XextAddDisplay(Info(), dpy, XFIXES_NAME, const_cast<XExtensionHooks*>(Hooks()),
                              XFixesNumberEvents, nullptr);
    return info;
}

Bool WireToEvent(Display* dpy, XEvent* event, xEvent* wire) {
    XExtDisplayInfo* info = Find(dpy);
    if (!info || !XextHasExtension(info)) return False;
    const int type = wire->u.u.type & 0x7F;
    if (type - info->codes->first_event != XFixesSelectionNotify) return False;
    const auto* w = reinterpret_cast<const xXFixesSelectionNotifyEvent*>(wire);
    auto* e = reinterpret_cast<OwnerNotice*>(event);
    e->type = type;
    e->serial = _XSetLastRequestRead(dpy, reinterpret_cast<xGenericReply*>(wire));
    e->send_event = (wire->u.u.type & 0x80) != 0;
    e->display = dpy;
    e->window = w->window;
    e->subtype = w->subtype;
    e->owner = w->owner;
    e->selection = w->selection;
    e->timestamp = w->timestamp;
    e->selectionTimestamp = w->selectionTimestamp;
    return True;
}

// The server keeps the version a client asked for, and speaks to it no newer one: asked
// before any other request of the extension. Xlib's request macros name the connection dpy.
bool AskVersion(Display* dpy, XExtDisplayInfo* info) {
    xXFixesQueryVersionReq* req = nullptr;
    xXFixesQueryVersionReply rep{};
    LockDisplay(dpy);
    GetReq(XFixesQueryVersion, req);
    req->reqType = static_cast<CARD8>(info->codes->major_opcode);
    req->xfixesReqType = X_XFixesQueryVersion;
    req->majorVersion = kMajor;
    req->minorVersion = 0;
    const bool answered = _XReply(dpy, reinterpret_cast<xReply*>(&rep), 0, xTrue);
    UnlockDisplay(dpy);
    SyncHandle();
    return answered && rep.majorVersion >= kMajor;
}

}  // namespace

int WatchSelectionOwner(Display* dpy, Atom selection) {
    XExtDisplayInfo* info = Find(dpy);
    if (!info || !XextHasExtension(info) || !AskVersion(dpy, info)) return 0;
    xXFixesSelectSelectionInputReq* req = nullptr;
    LockDisplay(dpy);
    GetReq(XFixesSelectSelectionInput, req);
    req->reqType = static_cast<CARD8>(info->codes->major_opcode);
    req->xfixesReqType = X_XFixesSelectSelectionInput;
    req->window = DefaultRootWindow(dpy);
    req->selection = selection;
    req->eventMask = XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                     XFixesSelectionClientCloseNotifyMask;
    UnlockDisplay(dpy);
    SyncHandle();
    return info->codes->first_event + XFixesSelectionNotify;
}

bool IsOwnerNotice(const XEvent& event, int type, Atom selection, XID* owner) {
    if (!type || event.type != type) return false;
    const auto& notice = reinterpret_cast<const OwnerNotice&>(event);
    if (notice.selection != selection) return false;
    *owner = notice.owner;
    return true;
}

}  // namespace xlib
