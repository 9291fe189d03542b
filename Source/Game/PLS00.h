// Input-driven state transitions: the input stage that runs before a
// fighter's state routine in the fight phase.
#pragma once
#include "types.h"

struct PLW;

// Swaps lever direction 1 (forward) and 2 (back) when the fighter turns.
extern const s8 lvdir_conv[4];

// The input stage of a fighting frame: dispatches by state group.
void check_lever_data(struct PLW *wk);
void process_normal(struct PLW *wk);
void process_damage(struct PLW *wk);
void process_catch(struct PLW *wk);
void process_attack(struct PLW *wk);
// Cancels offered by the current animation frame; 1 when an action started.
s32 check_cg_cancel_data(struct PLW *wk);
// Landing and recovery handling shared by jumps, dashes and attack ends.
s32 jumping_cg_type_check(struct PLW *wk);
// Lets the fighter guard (guard_flag 0) on frames of type 2, 3, 7, 64 and
// 255; returns the frame type.
s32 jumping_guard_type_check(struct PLW *wk);
// Turns the fighter to face the opponent, converting lever_dir and jpdir.
void check_jump_rl_dir(struct PLW *wk);
// While up is held, a non-zero lever direction becomes the jump direction.
void set_new_jpdir(struct PLW *wk);
