// Input-driven state transitions: the input stage that runs before a
// fighter's state routine in the fight phase.
#pragma once
#include "types.h"

struct PLW;

// Swaps lever direction 1 (forward) and 2 (back) when the fighter turns.
extern const s8 lvdir_conv[4];

// The input stage of a fighting frame: dispatches by state group.
void check_lever_data(struct PLW *wk);
// Lets the fighter guard (guard_flag 0) on frames of type 2, 3, 7, 64 and
// 255; returns the frame type.
s32 jumping_guard_type_check(struct PLW *wk);
// Turns the fighter to face the opponent, converting lever_dir and jpdir.
void check_jump_rl_dir(struct PLW *wk);
// While up is held, a non-zero lever direction becomes the jump direction.
void set_new_jpdir(struct PLW *wk);
