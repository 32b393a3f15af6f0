// Window properties read (and atoms looked up) together: each request asked for at once, their
// answers taken as they come while the caller's next request that waits (or Wait) has its own, so
// that a handful of them costs one round trip rather than one each. Through Xlib's own
// asynchronous reply handlers, as XGetWindowAttributes does.
//
//   PropertyBatch batch(display);
//   batch.Cardinals(root, a, XA_CARDINAL, &first);
//   batch.Cardinals(root, b, XA_CARDINAL, &second);
//   ...any request that waits for its reply, or none...
//   batch.Wait();   // first and second are filled (empty: absent, of another type, an error)
//
// The batch must be waited for before it goes, and before the display is closed.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace xlib {

class PropertyBatch {
public:
    explicit PropertyBatch(Display* display);
    ~PropertyBatch();
    PropertyBatch(const PropertyBatch&) = delete;
    PropertyBatch& operator=(const PropertyBatch&) = delete;

    // A property of 32-bit items (CARDINAL, WINDOW, ATOM), as Cardinals in xlib.h reads it.
    // Quiet: an error (a window that is not there) is the batch's alone, an empty answer,
    // and never reaches the connection's handler: for a guess the caller verifies.
    void Cardinals(XID window, Atom property, Atom type, std::vector<unsigned long>* out,
                   bool quiet = false);
    // An atom looked up, not made: None where the server has none of that name.
    void LookUp(const char* name, Atom* out);
    // Every answer in; a round trip only where the caller's own requests have not brought
    // them all already.
    void Wait();

    struct Asked {
        uint64_t sequence;
        Atom type;
        std::vector<unsigned long>* out;  // a property's items, or
        Atom* atom;                       // an atom looked up
        bool quiet;
        bool answered;
    };

private:
    struct State;
    // Locked: the handler in place, room for one more.
    void Begin();
    Display* m_display;
    std::unique_ptr<State> m_state;
};

}  // namespace xlib
