// Frame pacing: a deadline clock at the console's 59.5995 frames a second,
// whose period carries a fraction of a nanosecond so that the rate holds
// exactly over any run.
#pragma once
#include <stdint.h>

enum : uint64_t {
    KS_PACE_PERIOD = 16778666,  // whole nanoseconds of one frame
    KS_PACE_FRACTION = 7252606,  // the rest, in units of 1 / KS_PACE_DENOMINATOR ns
    KS_PACE_DENOMINATOR = 8590909,
    KS_PACE_LATE_RESET = 67114664,  // four periods: later than this starts the clock anew
};

// Waits for the next deadline and moves it on by one period. Lateness up to
// four periods is caught up by returning at once; beyond that, and on the
// first call, the clock starts anew from now.
void ks_pace(void);

// The clock read and the sleep; SDL's nanosecond clock and sleep unless a
// test gives its own. Null restores SDL's.
typedef uint64_t (*ks_pace_now_fn)(void);
typedef void (*ks_pace_sleep_fn)(uint64_t ns);
void ks_pace_use_clock(ks_pace_now_fn now, ks_pace_sleep_fn sleep);
// Forgets the deadline: the next frame starts the clock.
void ks_pace_reset(void);
// The next deadline (0 before the first frame).
uint64_t ks_pace_deadline(void);
