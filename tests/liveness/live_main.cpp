// The liveness runner: the real game in this process, headless and unpaced,
// playing the cases named on its command line one after another, each
// from the whole state saved at its group's choice point. Run from a folder
// with the imported data beside it (the game finds its data next to the
// program).
//   ks_liveness CASE...     (all of one group, see live_cases.h)
// One line per case on standard output:
//   case NAME ended entrance E frames F steps S,S,... hash H
//   case NAME stuck in STEP after F frames: WAIT
//   ks_liveness --trace FRAMES
// plays the program's own scripted input (KS_AUTOPRESS, KS_REPLAY) for up to
// FRAMES frames, as the built program would but without drawing, and prints
// a line whenever the game task's or round management's step, the round's
// start or its conclusion changes: the frames a whole-program test pins can
// be measured so in seconds (its sync log, KS_SYNC_LOG, is the program's).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "Game.h"
#include "Manage.h"
#include "PLCNT.h"
#include "host/ks_port.h"
#include "live_cases.h"
#include "live_game.h"
#include "live_waits.h"

namespace {

std::string trace_words(void) {
    return live_format("G_No {%u,%u,%u,%u} C_No {%u,%u} Allow_a_battle_f %u Conclusion_Flag %u fighters %d %d", G_No[0],
                       G_No[1], G_No[2], G_No[3], C_No[0], C_No[1], Allow_a_battle_f, Conclusion_Flag,
                       plw[0].player_number, plw[1].player_number);
}

int trace(long frames) {
    if (live_start() != 0) return 1;
    live_take_program_input();
    std::string last;
    while (live_frames() < (uint32_t)frames && !ks_port_quitting()) {
        live_frame();
        std::string now = trace_words();
        if (now != last) printf("frame %u %s\n", live_frames(), now.c_str());
        last = now;
    }
    printf("trace ended at frame %u\n", live_frames());
    live_stop();
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc == 3 && strcmp(argv[1], "--trace") == 0) return trace(strtol(argv[2], nullptr, 10));
    std::vector<live_case> cases;
    for (int i = 1; i < argc; i++) {
        live_case c;
        if (!live_case_parse(argv[i], &c)) {
            fprintf(stderr, "liveness: not a case: %s\n", argv[i]);
            return 2;
        }
        if (!cases.empty() && live_case_group(c) != live_case_group(cases[0])) {
            fprintf(stderr, "liveness: %s is not of group %s\n", argv[i], live_case_group(cases[0]).c_str());
            return 2;
        }
        cases.push_back(c);
    }
    if (cases.empty()) {
        fprintf(stderr, "usage: ks_liveness CASE...\n");
        return 2;
    }
    if (live_start() != 0) return 1;
    std::string why = live_open_group(cases[0]);
    if (!why.empty()) {
        printf("opening %s stuck in %s\n", live_case_group(cases[0]).c_str(), why.c_str());
        live_stop();
        return 0;
    }
    printf("opening %s ended frames %u\n", live_case_group(cases[0]).c_str(), live_frames());
    fflush(stdout);
    std::vector<uint8_t> choice_point = live_save();
    for (const live_case &c : cases) {
        live_restore(choice_point);
        live_outcome o = live_run_case(c);
        std::string steps;
        for (uint32_t n : o.step_frames) steps += (steps.empty() ? "" : ",") + std::to_string(n);
        if (o.ended)
            printf("case %s ended entrance %u frames %u steps %s hash %016llx\n", live_case_name(c).c_str(),
                   o.entrance, o.frames, steps.c_str(), (unsigned long long)o.hash);
        else
            printf("case %s stuck in %s after %u frames: %s\n", live_case_name(c).c_str(), o.step.c_str(), o.frames,
                   o.wait.c_str());
        fflush(stdout);
    }
    live_stop();
    return 0;
}
