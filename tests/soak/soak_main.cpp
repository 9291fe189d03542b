// The soak runner: the real game in this process, headless and unpaced
// (the liveness runner's pieces), playing numbered matches of a run seed
// (soak_match.h) one after another, each from its group's saved choice
// point. Run from a folder with the imported data beside it.
//   ks_soak SEED FIRST STRIDE COUNT SECONDS CHECK_EVERY
// plays matches FIRST, FIRST + STRIDE, ... until COUNT are played or
// SECONDS have passed (0: no time limit); every CHECK_EVERY-th match (by
// number; 0 none) is played again with rollbacks, and when it is a versus
// match its stored replay is played back. Lines on standard output:
//   match I begins PLAN
//   match I ended frames F screen S
//   match I stuck in PHASE after F frames (PLAN): WAIT
//   soak: totals KEY VALUE ...     (every 60 seconds and at the end)
// A fatal stop ends the program after the match's "begins" line, which
// names the match (seed and number) that reproduces it.
#include <SDL3/SDL.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "live_game.h"
#include "soak_match.h"

namespace {

const double k_report_every_s = 60;

double seconds_now(void) { return (double)SDL_GetTicksNS() / 1e9; }

void print_totals(const soak_counts &c, double seconds) {
    const double s = seconds > 0 ? seconds : 1e-9;
    printf("soak: totals matches %llu seconds %.1f matches_per_s %.2f frames %llu frames_per_s %.0f rounds %llu "
           "knock_outs %llu double_knock_outs %llu time_overs %llu perfects %llu judged %llu stuns %llu throws %llu "
           "supers %llu pauses %llu checked %llu rollbacks %llu frames_again %llu deepest %d cpu_modes %x damage %llx "
           "air_damage %llx scenes %x fighter_states %x replays %llu\n",
           (unsigned long long)c.matches, seconds, (double)c.matches / s, (unsigned long long)c.frames,
           (double)c.frames / s, (unsigned long long)c.rounds, (unsigned long long)c.knock_outs,
           (unsigned long long)c.double_knock_outs, (unsigned long long)c.time_overs,
           (unsigned long long)c.perfects, (unsigned long long)c.judged, (unsigned long long)c.stuns,
           (unsigned long long)c.throws, (unsigned long long)c.supers, (unsigned long long)c.pauses,
           (unsigned long long)c.checked, (unsigned long long)c.rollbacks, (unsigned long long)c.frames_again,
           c.deepest, c.cpu_modes, (unsigned long long)c.damage, (unsigned long long)c.air_damage, c.scenes,
           c.fighter_states, (unsigned long long)c.replays);
    fflush(stdout);
}

uint32_t number(const char *s) { return (uint32_t)strtoul(s, nullptr, 10); }

}  // namespace

int main(int argc, char **argv) {
    if (argc != 7) {
        fprintf(stderr, "usage: ks_soak SEED FIRST STRIDE COUNT SECONDS CHECK_EVERY\n");
        return 2;
    }
    const uint32_t seed = number(argv[1]), first = number(argv[2]), stride = number(argv[3]) ? number(argv[3]) : 1;
    const uint32_t count = number(argv[4]), check_every = number(argv[6]);
    const double limit = strtod(argv[5], nullptr);
    // The runners side by side take matches FIRST modulo STRIDE: that makes
    // their replay slots differ.
    soak_use_replay_slot(soak_replay_slot_of(first, stride));
    if (live_start() != 0) return 1;
    std::string why = soak_open();
    if (!why.empty()) {
        printf("soak: opening stuck in %s\n", why.c_str());
        live_stop();
        return 0;
    }
    const double start = seconds_now();
    double reported = start;
    soak_counts totals;
    for (uint32_t k = 0; k < count; k++) {
        if (limit > 0 && seconds_now() - start >= limit) break;
        const uint32_t index = first + k * stride;
        const soak_plan p = soak_plan_of(seed, index, check_every);
        printf("match %u begins %s\n", index, soak_plan_text(p).c_str());
        fflush(stdout);
        soak_result r = soak_run(p);
        soak_add(&totals, r.counts);
        if (r.ended)
            printf("match %u ended frames %u screen %u\n", index, r.frames, r.end_screen);
        else
            printf("match %u stuck in %s after %u frames (seed %u, %s): %s\n", index, r.phase.c_str(), r.frames, seed,
                   soak_plan_text(p).c_str(), r.wait.c_str());
        fflush(stdout);
        if (seconds_now() - reported >= k_report_every_s) {
            print_totals(totals, seconds_now() - start);
            reported = seconds_now();
        }
    }
    print_totals(totals, seconds_now() - start);
    soak_forget_store();
    live_stop();
    return 0;
}
