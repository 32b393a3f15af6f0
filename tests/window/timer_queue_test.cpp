// Window timers on a back end's clock: when each falls due, and that a late one fires once.
#include "platform/window/timer_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records its timers' firings as "id@time"; a firing may act on the queue.
class Ticks : public native::Host {
public:
    int PointerMoved(native::Point, bool) override { return 0; }
    int LeftPressed(native::Point, uint32_t) override { return 0; }
    int HitTest(native::Point) override { return 0; }
    void CursorRequest() override {}
    void ClientPress(native::Point, bool) override {}
    void KeyPressed(native::Key, unsigned) override {}
    void CloseRequested() override {}
    void Exposed(native::Rect) override {}
    bool PaintIfInvalid() override { return false; }
    bool Enabled() const override { return true; }
    bool Ended() const override { return false; }
    native::Image Surface() const override { return {}; }
    void Destroyed() override {}
    void TimerFired(unsigned id) override {
        log.push_back(std::to_string(id) + "@" + std::to_string(*now));
        if (onFire) onFire(id);
    }

    const uint64_t* now = nullptr;
    std::vector<std::string> log;
    std::function<void(unsigned)> onFire;
};

struct Clock {
    native::TimerQueue queue;
    uint64_t now = 0;
    Ticks host;
    Clock() { host.now = &now; }
    // The loop's turns at these times.
    void RunAt(std::initializer_list<uint64_t> times) {
        for (uint64_t t : times) {
            now = t;
            queue.FireDue(now);
        }
    }
};

TEST(TimerQueue, FallsDueEveryPeriodAndALateTimerFiresOnce) {
    Clock c;
    c.queue.Set(&c.host, 1, 100, 0);
    EXPECT_EQ(c.queue.WaitMs(0), 100);
    EXPECT_EQ(c.queue.WaitMs(40), 60);
    // On time twice, then a stall of 350 ms: one firing, and the next a period after it.
    c.RunAt({99, 100, 150, 200, 550, 600, 649, 650});
    EXPECT_EQ(c.host.log, (std::vector<std::string>{"1@100", "1@200", "1@550", "1@650"}));
}

TEST(TimerQueue, PeriodsAreAtLeastTenAndSettingAgainRestarts) {
    Clock c;
    c.queue.Set(&c.host, 1, 1, 0);
    EXPECT_EQ(c.queue.WaitMs(0), 10);
    c.queue.Set(&c.host, 1, 50, 5);  // the same id: restarted, not a second timer
    c.RunAt({10, 54, 55});
    EXPECT_EQ(c.host.log, std::vector<std::string>{"1@55"});
}

TEST(TimerQueue, EarliestFirstAndHandlersMayKillOrSet) {
    Clock c;
    Ticks other;
    other.now = &c.now;
    c.queue.Set(&c.host, 2, 30, 0);
    c.queue.Set(&c.host, 1, 20, 0);
    c.queue.Set(&other, 1, 25, 0);
    // The first to fire kills the other host's timer and sets a new one, which waits its period.
    c.host.onFire = [&](unsigned id) {
        if (id != 1) return;
        c.queue.Kill(&other, 1);
        c.queue.Set(&c.host, 3, 10, c.now);
        c.host.onFire = nullptr;
    };
    c.RunAt({30, 40});
    // Timers due at the same time fire in the order they were first set.
    EXPECT_EQ(c.host.log, (std::vector<std::string>{"1@30", "2@30", "1@40", "3@40"}));
    EXPECT_TRUE(other.log.empty());
    c.queue.KillAll(&c.host);
    EXPECT_TRUE(c.queue.Empty());
    EXPECT_EQ(c.queue.WaitMs(40), -1);
}

}  // namespace
