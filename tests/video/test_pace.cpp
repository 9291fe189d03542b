// Frame pacing on an injected clock: nothing here waits for real time.
#include <gtest/gtest.h>
#include <stdint.h>

#include <vector>

#include "ks_pace.h"

namespace {

// The fake clock: reads cost poll_step, sleeps move time on by their length.
struct fake_clock {
    uint64_t t;
    uint64_t poll_step;
    std::vector<uint64_t> sleeps;
    int reads;
};
fake_clock s_clock;

uint64_t fake_now(void) {
    uint64_t t = s_clock.t;
    s_clock.t += s_clock.poll_step;
    s_clock.reads++;
    return t;
}
void fake_sleep(uint64_t ns) {
    s_clock.sleeps.push_back(ns);
    s_clock.t += ns;
}

class Pace : public ::testing::Test {
  protected:
    void SetUp() override {
        s_clock = {};
        s_clock.t = 1000000000;
        s_clock.poll_step = 1000;
        ks_pace_reset();
        ks_pace_use_clock(fake_now, fake_sleep);
    }
    void TearDown() override {
        ks_pace_use_clock(nullptr, nullptr);
        ks_pace_reset();
    }
    // One frame at time t (no time passes while a frame works); returns the
    // time at which pacing let it go.
    uint64_t frame_at(uint64_t t) {
        s_clock.t = t;
        ks_pace();
        return s_clock.t;
    }
};

TEST_F(Pace, FirstFrameSetsTheDeadlineAndReturns) {
    uint64_t start = s_clock.t;
    ks_pace();
    EXPECT_EQ(ks_pace_deadline(), start + KS_PACE_PERIOD);
    EXPECT_TRUE(s_clock.sleeps.empty());
    EXPECT_EQ(s_clock.reads, 1);
}

// Each case: a started clock, then one frame that arrives `at` ns after the
// deadline (negative: before it). Expected: the sleep asked for (0 none), whether
// the clock restarted, and how many more frames at that same moment return at once.
struct late_case {
    const char *name;
    int64_t at;
    uint64_t sleep;
    int restarts;
    int at_once_after;
};

const late_case kLateCases[] = {
    {"on time", 0, 0, 0, 0},
    {"early by 10 ms sleeps 9 ms then polls", -10000000, 9000000, 0, 0},
    {"early by exactly 2 ms only polls", -2000000, 0, 0, 0},
    {"early by 2 ms and 1 ns sleeps", -2000001, 1000001, 0, 0},
    {"late by 50 ms catches up over three frames", 50000000, 0, 0, 2},
    {"late by exactly four periods still catches up", (int64_t)KS_PACE_LATE_RESET, 0, 0, 4},
    {"late by 100 ms restarts", 100000000, 0, 1, 0},
};

TEST_F(Pace, LateAndEarlyFrames) {
    for (const late_case &c : kLateCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ks_pace();
        uint64_t deadline = ks_pace_deadline();
        uint64_t arrive = (uint64_t)((int64_t)deadline + c.at);
        uint64_t left = frame_at(arrive);
        if (c.sleep) {
            ASSERT_EQ(s_clock.sleeps.size(), 1u);
            EXPECT_EQ(s_clock.sleeps[0], c.sleep);
        } else {
            EXPECT_TRUE(s_clock.sleeps.empty());
        }
        if (c.at < 0) {
            EXPECT_GE(left, deadline);
        }
        if (c.restarts) {
            EXPECT_EQ(ks_pace_deadline(), arrive + KS_PACE_PERIOD);
            continue;
        }
        // The next deadline follows the old one, not the moment of return.
        EXPECT_GT(ks_pace_deadline(), deadline);
        EXPECT_LE(ks_pace_deadline() - deadline, KS_PACE_PERIOD + 1);
        // Frames arriving at the same moment go at once while deadlines lag.
        uint64_t now = left;
        for (int i = 0; i < c.at_once_after; i++) {
            EXPECT_EQ(frame_at(now), now + s_clock.poll_step) << "frame " << i;
            EXPECT_TRUE(s_clock.sleeps.empty());
        }
        if (c.at >= 0) {
            // The frame after those waits for its deadline.
            uint64_t due = ks_pace_deadline();
            EXPECT_GE(frame_at(now), due);
        }
    }
}

TEST_F(Pace, FiftyMillisecondStallReturnsAtOnceThreeTimes) {
    ks_pace();
    uint64_t d = ks_pace_deadline();
    uint64_t now = d + 50000000;
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(frame_at(now), now + s_clock.poll_step) << "frame " << i;
        EXPECT_TRUE(s_clock.sleeps.empty());
    }
    uint64_t due = ks_pace_deadline();
    EXPECT_GT(due, now);
    EXPECT_GE(frame_at(now), due);  // the fourth waits (polling: under 2 ms are left)
}

TEST_F(Pace, HundredMillisecondStallRestartsTheClock) {
    ks_pace();
    uint64_t now = ks_pace_deadline() + 100000000;
    EXPECT_EQ(frame_at(now), now + s_clock.poll_step);
    EXPECT_EQ(ks_pace_deadline(), now + KS_PACE_PERIOD);
    EXPECT_TRUE(s_clock.sleeps.empty());
}

TEST_F(Pace, PeriodsAddUpExactlyOverTheFullCycle) {
    s_clock.poll_step = 0;  // no read may wait below
    uint64_t start = s_clock.t;
    ks_pace();
    int longs = 0;
    uint64_t prev = ks_pace_deadline();
    for (uint64_t i = 1; i < KS_PACE_DENOMINATOR; i++) {
        s_clock.t = prev;  // exactly on time: no waiting
        ks_pace();
        uint64_t d = ks_pace_deadline();
        uint64_t period = d - prev;
        ASSERT_TRUE(period == KS_PACE_PERIOD || period == KS_PACE_PERIOD + 1) << i;
        longs += period == KS_PACE_PERIOD + 1;
        prev = d;
    }
    EXPECT_EQ(prev - start, KS_PACE_DENOMINATOR * KS_PACE_PERIOD + KS_PACE_FRACTION);
    EXPECT_EQ(longs, (int)KS_PACE_FRACTION);
    EXPECT_TRUE(s_clock.sleeps.empty());
}

}  // namespace
