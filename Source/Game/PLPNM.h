// Normal states of the fighters: standing, walking, crouching, turning,
// dashing, jumping, guarding, parrying, throw escapes, recoveries, the win
// and lose poses and the car-stage states.
#pragma once
#include "types.h"

struct PLW;

// {animation, motion entry} of the jump states 18-26.
extern const u16 jpdat_tbl[9][2];
// {animation, motion entry, lands} of states 42-46 and of 47-50.
extern const s16 nmPB_data[5][3];
extern const s16 nmCE_data[4][3];

// The state routine of the normal group.
void Player_normal(struct PLW *wk);
// The per-frame reset of Player_normal without running a state.
void setup_normal_process_flags(struct PLW *wk);
// Starts the jump of pattern state `ps` (animation and motion) and moves the
// fighter once.
void Normal_18000_init_unit(struct PLW *wk, s16 ps);
// Car-stage set-up steps of states 55-57.
void make_nm55_init_sp(struct PLW *wk);
void nm56_char_select(struct PLW *wk);
void nm57_dir_select(struct PLW *wk);
