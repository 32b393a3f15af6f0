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

namespace xlib {

namespace {

constexpr int kMajor = 1, kMinor = 5;  // the first version with RRGetMonitors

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
        // Each monitor's record, then the outputs of all: only the records are read, and a
        // reply too short for what it says it holds is taken as no answer.
        const uint64_t bytes = uint64_t{rep.length} * 4;
        const uint64_t records = uint64_t{rep.nmonitors} * sz_xRRMonitorInfo;
        ok = records + uint64_t{rep.noutputs} * 4 <= bytes;
        for (uint32_t i = 0; ok && i < rep.nmonitors; ++i) {
            xRRMonitorInfo m{};
            _XRead(dpy, reinterpret_cast<char*>(&m), sz_xRRMonitorInfo);
            monitors->push_back({m.x, m.y, m.width, m.height, m.primary != 0});
        }
        _XEatData(dpy, static_cast<unsigned long>(ok ? bytes - records : bytes));
    }
    UnlockDisplay(dpy);
    SyncHandle();
    if (!ok) monitors->clear();
    return ok;
}

}  // namespace xlib
