#include "platform/window/xlib/batch.h"

// The C++ library before Xlibint.h, whose min and max macros would break it.
// clang-format off
#include <algorithm>
#include <cstring>
#include <X11/Xlibint.h>
// clang-format on

namespace xlib {

struct PropertyBatch::State {
    std::vector<Asked> asked;
    _XAsyncHandler handler{};
    bool registered = false;
};

namespace {

constexpr CARD32 kMostItems = 1024;  // what each property request asks for at most

// The answer to one of the batch's requests: its items kept where they are what was asked
// for, the rest read and dropped. An error is marked answered and left to the connection's
// handler, as for XGetWindowProperty, unless the request is quiet.
Bool OnReply(Display* dpy, xReply* rep, char* buf, int len, XPointer data) {
    auto& asked = *reinterpret_cast<std::vector<PropertyBatch::Asked>*>(data);
    const uint64_t sequence = X_DPY_GET_LAST_REQUEST_READ(dpy);
    auto it = std::find_if(asked.begin(), asked.end(), [&](const PropertyBatch::Asked& a) {
        return a.sequence == sequence && !a.answered;
    });
    if (it == asked.end()) return False;
    it->answered = true;
    if (rep->generic.type == X_Error) return it->quiet ? True : False;
    if (it->atom) {
        xInternAtomReply reply;
        *it->atom =
            reinterpret_cast<const xInternAtomReply*>(
                _XGetAsyncReply(dpy, reinterpret_cast<char*>(&reply), rep, buf, len, 0, True))
                ->atom;
        return True;
    }
    xGetPropertyReply header;
    const auto* r = reinterpret_cast<const xGetPropertyReply*>(
        _XGetAsyncReply(dpy, reinterpret_cast<char*>(&header), rep, buf, len, 0, False));
    const int total = static_cast<int>(r->length) * 4;
    // No more items than were asked for, and than the reply holds, whatever its header says.
    const bool wanted = r->format == 32 && r->propertyType == it->type && r->nItems <= r->length &&
                        r->nItems <= kMostItems;
    std::vector<CARD32> items(wanted ? r->nItems : 0);
    _XGetAsyncData(dpy, items.empty() ? nullptr : reinterpret_cast<char*>(items.data()), buf, len,
                   SIZEOF(xGetPropertyReply), static_cast<int>(items.size() * 4), total);
    // As XGetWindowProperty hands 32-bit items out: in longs, sign-extended.
    it->out->clear();
    for (CARD32 v : items)
        it->out->push_back(static_cast<unsigned long>(long{static_cast<int32_t>(v)}));
    return True;
}

}  // namespace

PropertyBatch::PropertyBatch(Display* display) : m_display(display), m_state(new State) {
    // The handler's closure is the list itself, which no longer moves once the first request
    // is out: room for what a batch asks.
    m_state->asked.reserve(8);
}

PropertyBatch::~PropertyBatch() {
    Wait();
}

// Xlib's request macros name the connection dpy.
void PropertyBatch::Cardinals(XID window, Atom property, Atom type, std::vector<unsigned long>* out,
                              bool quiet) {
    out->clear();
    Display* dpy = m_display;
    Begin();
    xGetPropertyReq* req = nullptr;
    GetReq(GetProperty, req);
    req->window = static_cast<CARD32>(window);
    req->property = static_cast<CARD32>(property);
    req->type = static_cast<CARD32>(type);
    req->c_delete = xFalse;
    req->longOffset = 0;
    req->longLength = kMostItems;
    m_state->asked.push_back({X_DPY_GET_REQUEST(dpy), type, out, nullptr, quiet, false});
    UnlockDisplay(dpy);
    SyncHandle();
}

void PropertyBatch::LookUp(const char* name, Atom* out) {
    *out = None;
    Display* dpy = m_display;
    Begin();
    xInternAtomReq* req = nullptr;
    const auto length = static_cast<long>(std::strlen(name));
    GetReq(InternAtom, req);
    req->onlyIfExists = xTrue;
    req->nbytes = static_cast<CARD16>(length);
    req->length += (length + 3) >> 2;
    Data(dpy, name, length);
    m_state->asked.push_back({X_DPY_GET_REQUEST(dpy), None, nullptr, out, false, false});
    UnlockDisplay(dpy);
    SyncHandle();
}

void PropertyBatch::Begin() {
    State& s = *m_state;
    if (s.asked.size() == s.asked.capacity()) Wait();  // the list may not grow under the handler
    Display* dpy = m_display;
    LockDisplay(dpy);
    if (s.registered) return;
    s.handler.next = dpy->async_handlers;
    s.handler.handler = OnReply;
    s.handler.data = reinterpret_cast<XPointer>(&s.asked);
    dpy->async_handlers = &s.handler;
    s.registered = true;
}

void PropertyBatch::Wait() {
    State& s = *m_state;
    if (!s.registered) return;
    const bool all =
        std::all_of(s.asked.begin(), s.asked.end(), [](const Asked& a) { return a.answered; });
    if (!all) XSync(m_display, False);
    Display* dpy = m_display;
    LockDisplay(dpy);
    DeqAsyncHandler(dpy, &s.handler);
    UnlockDisplay(dpy);
    s.registered = false;
    s.asked.clear();
}

}  // namespace xlib
