// The window timers of a back end that waits for them itself (X11, SDL, headless): each
// (host, id) falls due every period on the back end's clock, in milliseconds. A timer that is
// late fires once and is next due a period after it fired, so a stall never brings a burst.
// Plain types only, for bridge files beside their system's headers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window/native.h"

namespace native {

class TimerQueue {
public:
    // Starts or restarts the timer; periods under kMinTimerMs are kMinTimerMs.
    void Set(Host* host, unsigned id, unsigned ms, uint64_t now);
    void Kill(Host* host, unsigned id);
    void KillAll(Host* host);  // the window goes
    bool Empty() const { return m_timers.empty(); }
    // The earliest due time; only when !Empty().
    uint64_t NextDue() const;
    // Milliseconds from now until the next timer is due (0 when one is due), -1 without timers.
    int WaitMs(uint64_t now) const;
    // Fires every timer due by now once, earliest first (a host's handler may set or kill
    // timers meanwhile); true when any fired.
    bool FireDue(uint64_t now);

private:
    struct Timer {
        Host* host;
        unsigned id;
        unsigned ms;
        uint64_t due;
    };
    std::vector<Timer> m_timers;
};

// Milliseconds on a clock that only goes forwards.
uint64_t SteadyMs();

}  // namespace native
