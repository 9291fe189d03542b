// The CPU fixture: two fighters targeting each other with super-art records,
// the CPU's random forms as a scripted fake that advances the real indexes
// and logs each draw, recording fakes of the other neighbours, and a frame
// driver logging each CPU side's word.
#pragma once
#include <string>
#include <vector>

#include "CPU.h"
#include "PLCNT.h"
#include "cpu_state_bytes.h"

extern PLW fx_plw[2];
extern SA_WORK fx_sa[2];

// Scripted draws: each form returns its queued values in order (0 when the
// queue is empty), advances its real index and logs "<form>=<value>".
struct fx_draw_queue {
    std::vector<int> r16, r32, r16ex, r32ex;
};
extern fx_draw_queue fx_draws;
extern std::vector<std::string> fx_draw_log;

// Every call of a faked neighbour, in order ("Com_Active(1)", "effect_B1_init(0)").
extern std::vector<std::string> fx_calls;
// What the faked mode routines do on each call: set Disposal_Again.
extern int fx_mode_sets_again;
// When set, the faked mode routines call it instead of their own fake work.
extern void (*fx_mode_hook)(PLW *wk, const char *mode);
// When set, the faked mode routines put fx_mode_word out.
extern int fx_mode_puts_word;
extern u16 fx_mode_word;
// Answers of the faked step-library routines.
extern s32 fx_check_guard;
extern s32 fx_stand_timer, fx_squat_timer;
// The faked recorder's log: side and word per call.
extern std::vector<std::pair<int, u16>> fx_recorded;
// The car object the faked effect C2 attaches (null: none).
extern WORK *fx_car;
// Per frame: each CPU side's word.
extern std::vector<std::vector<u16>> fx_words;

// Resets every fake, the CPU state of both sides and the settings; side 0 is
// the CPU fighter f0 and side 1 the opponent f1, facing each other 100 apart.
void fx_reset(s16 f0 = 0, s16 f1 = 1);
// One frame: cpu_algorithm for every side whose operator is 0.
void fx_frame(void);
// Zeroes the whole CPU state of both sides.
void fx_clear_cpu_state(void);

