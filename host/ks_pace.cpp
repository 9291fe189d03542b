// Frame pacing on a fractional-nanosecond deadline clock.
#include "ks_pace.h"

#include <SDL3/SDL.h>

#include "ks_sections.h"

enum : uint64_t {
    KS_PACE_SLEEP_ABOVE = 2000000,  // sleep only when more than this is left
    KS_PACE_SLEEP_SHORT = 1000000,  // wake this early and poll the rest
};

static uint64_t sdl_now(void) { return SDL_GetTicksNS(); }
static void sdl_sleep(uint64_t ns) { SDL_DelayNS(ns); }

static uint64_t s_deadline KS_PORT_BSS;
static uint64_t s_fraction KS_PORT_BSS;
static ks_pace_now_fn s_now KS_PORT_BSS;
static ks_pace_sleep_fn s_sleep KS_PORT_BSS;

void ks_pace_use_clock(ks_pace_now_fn now, ks_pace_sleep_fn sleep) {
    s_now = now;
    s_sleep = sleep;
}

void ks_pace_reset(void) {
    s_deadline = 0;
    s_fraction = 0;
}

uint64_t ks_pace_deadline(void) { return s_deadline; }

static uint64_t pace_now(void) { return s_now ? s_now() : sdl_now(); }

// Sleeps most of the time left (the sleep may overshoot by a millisecond or
// so), then polls the clock for the rest.
static void pace_wait_until(uint64_t deadline, uint64_t now) {
    if (deadline - now > KS_PACE_SLEEP_ABOVE) {
        uint64_t ns = deadline - now - KS_PACE_SLEEP_SHORT;
        if (s_sleep) s_sleep(ns);
        else sdl_sleep(ns);
    }
    while (pace_now() < deadline) {
    }
}

void ks_pace(void) {
    uint64_t now = pace_now();
    if (s_deadline == 0 || (now > s_deadline && now - s_deadline > KS_PACE_LATE_RESET)) {
        s_deadline = now + KS_PACE_PERIOD;
        s_fraction = KS_PACE_FRACTION;
        return;
    }
    if (now < s_deadline) pace_wait_until(s_deadline, now);
    uint64_t period = KS_PACE_PERIOD;
    s_fraction += KS_PACE_FRACTION;
    if (s_fraction > KS_PACE_DENOMINATOR - 1) {
        s_fraction -= KS_PACE_DENOMINATOR;
        period++;
    }
    // From the old deadline, not from now: a late frame is caught up.
    s_deadline += period;
}
