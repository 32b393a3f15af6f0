#include "platform/window/xlib/randr.h"

// Xlibint.h before the protocol headers, which use its types.
// clang-format off
#include <X11/Xlibint.h>
extern "C" {  // a header without C++ guards
#include <X11/extensions/extutil.h>
}
#include <X11/extensions/randr.h>
#include <X11/extensions/randrproto.h>
// clang-format on

#include <cstdint>
#include <vector>

namespace xlib {

namespace {

constexpr int kMajor = 1, kMinor = 5;  // the first version with RRGetMonitors
// 64 KB holds a thousand monitors with their outputs.
constexpr uint64_t kMostBody = 1 << 16;

XExtensionInfo* Info() {
    static XExtensionInfo* info = XextCreateExtension();
    return info;
}

int Closed(Display* display, XExtCodes*) {
    return XextRemoveDisplay(Info(), display);
}

const XExtensionHooks* Hooks() {
    static const XExtensionHooks hooks = [] {
        XExtensionHooks h{};
        h.close_display = Closed;
        return h;
    }();
    return &hooks;
}

// The version the server speaks, asked once: kept in the display's extension record as
// 1 + major * 65536 + minor (0: not asked yet).
// Xlib's request macros name the connection dpy.
bool HasMonitors(Display* dpy, XExtDisplayInfo* info) {
    auto known = reinterpret_cast<uintptr_t>(info->data);
    if (!known) {
        xRRQueryVersionReq* req = nullptr;
        xRRQueryVersionReply rep{};
        LockDisplay(dpy);
        GetReq(RRQueryVersion, req);
        req->reqType = static_cast<CARD8>(info->codes->major_opcode);
        req->randrReqType = X_RRQueryVersion;
        req->majorVersion = kMajor;
        req->minorVersion = kMinor;
        const bool answered = _XReply(dpy, reinterpret_cast<xReply*>(&rep), 0, xTrue);
        UnlockDisplay(dpy);
        SyncHandle();
        known =
            answered ? 1 + (uintptr_t{rep.majorVersion} << 16) + (rep.minorVersion & 0xFFFF) : 1;
        info->data = reinterpret_cast<XPointer>(known);
    }
    const uintptr_t version = known - 1;
    return version >= (uintptr_t{kMajor} << 16) + kMinor;
}

}  // namespace

bool RandrMonitors(Display* dpy, std::vector<Monitor>* monitors) {
    monitors->clear();
    XExtDisplayInfo* info = XextFindDisplay(Info(), dpy);
    if (!info)
        info = XextAddDisplay(Info(), dpy, RANDR_NAME, const_cast<XExtensionHooks*>(Hooks()), 0,
                              nullptr);
    if (!info || !XextHasExtension(info) || !HasMonitors(dpy, info)) return false;

    xRRGetMonitorsReq* req = nullptr;
    xRRGetMonitorsReply rep{};
    LockDisplay(dpy);
    GetReq(RRGetMonitors, req);
    req->reqType = static_cast<CARD8>(info->codes->major_opcode);
    req->randrReqType = X_RRGetMonitors;
    req->window = DefaultRootWindow(dpy);
    req->get_active = xTrue;
    bool ok = _XReply(dpy, reinterpret_cast<xReply*>(&rep), 0, xFalse);
    if (ok) {
        // The records, each followed by its outputs, read whole and parsed apart: a body longer
        // than any server's list of monitors is eaten unread, and one too short for what it
        // says it holds is no answer.
        const uint64_t bytes = uint64_t{rep.length} * 4;
        ok = bytes <= kMostBody;
        if (ok) {
            std::vector<uint8_t> body(static_cast<size_t>(bytes));
            if (!body.empty())
                _XRead(dpy, reinterpret_cast<char*>(body.data()), static_cast<long>(bytes));
            ok = ParseMonitors(body.data(), body.size(), rep.nmonitors, monitors);
        } else {
            _XEatDataWords(dpy, rep.length);
        }
    }
    UnlockDisplay(dpy);
    SyncHandle();
    if (!ok) monitors->clear();
    return ok;
}

}  // namespace xlib
