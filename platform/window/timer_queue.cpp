/*
 * Keeps a flat list of periodic timers and fires those whose time has come. The caller passes in
 * the current time: a loop sleeps for at most WaitMs and then calls FireDue, with SteadyMs as a
 * suitable clock. A host and id pair is in the list at most once, because Set rewrites an existing
 * entry instead of adding another.
 */
#include "platform/window/timer_queue.h"

#include <algorithm>
#include <chrono>

namespace native {

void TimerQueue::Set(Host* host, unsigned id, unsigned ms, uint64_t now) {
    ms = std::max(ms, kMinTimerMs);
    for (Timer& t : m_timers) {
        if (t.host == host && t.id == id) {
            t.ms = ms;
            t.due = now + ms;
            return;
        }
    }
    m_timers.push_back({host, id, ms, now + ms});
}

void TimerQueue::Kill(Host* host, unsigned id) {
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [&](const Timer& t) { return t.host == host && t.id == id; }),
                   m_timers.end());
}

void TimerQueue::KillAll(Host* host) {
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [&](const Timer& t) { return t.host == host; }),
                   m_timers.end());
}

uint64_t TimerQueue::NextDue() const {
    uint64_t next = UINT64_MAX;
    for (const Timer& t : m_timers)
        next = std::min(next, t.due);
    return next;
}

int TimerQueue::WaitMs(uint64_t now) const {
    if (m_timers.empty()) return -1;
    const uint64_t next = NextDue();
    // The subtraction is reached only when next is later than now, as the unsigned difference
    // would otherwise wrap to a huge wait.
    return next <= now ? 0 : static_cast<int>(std::min<uint64_t>(next - now, INT32_MAX));
}

bool TimerQueue::FireDue(uint64_t now) {
    // Which are due is decided first: a timer set by a handler waits its period.
    std::vector<Timer> due;
    for (const Timer& t : m_timers)
        if (t.due <= now) due.push_back(t);
    std::stable_sort(due.begin(), due.end(),
                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (const Timer& fired : due) {
        auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) {
            return t.host == fired.host && t.id == fired.id && t.due == fired.due;
        });
        if (it == m_timers.end()) continue;  // killed or restarted by an earlier handler
        // A 100 ms timer due at 1000 and fired at 1030 is next due at 1100; fired at 1250 it is
        // next due at 1350. This is done before the handler runs, as the handler may change
        // m_timers and invalidate the iterator.
        it->due += it->ms;
        if (it->due <= now) it->due = now + it->ms;
        fired.host->TimerFired(fired.id);
    }
    return !due.empty();
}

uint64_t SteadyMs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace native
