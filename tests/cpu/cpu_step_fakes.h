// Fakes of the step primitives' neighbours and a small script harness: the
// test writes scripts as step records, and the faked script modes (2 and 6)
// run them through the real runner, so the real driver plays them frame by
// frame.
#pragma once
#include <string>
#include <vector>

#include "com_step.h"
#include "cpu_fakes.h"

// Answers of the faked neighbours.
struct fx_step_answers {
    // Check_Passive fires (returns 1) on these call numbers (1-based), and
    // then puts the side into this mode.
    std::vector<int> passive_fires_on;
    u8 passive_mode = 6;
    s32 blow_off = 0;
    s32 diagonal_shell = 0;
    s16 reach = 0;
    // Check_Attack_Direction: the opponent moves away.
    s32 moving_away = 0;
};
extern fx_step_answers fx_ans;
extern int fx_passive_calls;
// What the faked opponent move tests answer (they log their name and move).
extern s32 fx_jump_in_answer;
// When set, only the jump-in test of this name gives fx_jump_in_answer; the others 0.
extern const char *fx_jump_in_only;

// Projectile slots of each fighter for get_vs_shell_adrs, with the side that
// owns the effect in each slot.
extern WORK_Other *fx_shell_slot[2][8];
extern s16 fx_shell_owner[2][8];

// The command lists of every fighter (player_cmd and, with cmd_sel, player_CMD):
// tests point the commands they use at their own synthetic lists.
extern const s16 *fx_cmd_list[56];
extern const s16 *fx_cmd_list_sel[56];

// Scripts by number: both script modes run script Pattern_Index from here.
void fx_scripts_reset(void);
void fx_script(u16 number, const std::vector<CPU_STEP> &steps);
// Resets the fixture and the step fakes, installs the script harness, and
// starts side 0 in mode 2 on script `number` at step 0.
void fx_step_reset(u16 number = 0, s16 f0 = 0, s16 f1 = 1);
// Runs n frames; returns side 0's word of each.
std::vector<u16> fx_run(int n);
// How many of fx_calls start with the name.
int fx_count(const char *name);
