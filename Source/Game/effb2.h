// Effect B2: the round call controller, with its children B3 (the round
// word), B9 (the round number), L5 (the call to fight) and I6 (the band).
#pragma once
#include "types.h"
#include "EFFECT.h"

// The children report to the controller by setting it.
extern s16 rf_b2_flag;
// Cleared by the controller at each round call.
extern s16 b2_curr_no;
// The controller as its children last saw it.
extern WORK *oya_adrs;
extern WORK_Other *oya_p;
// The round voices, one picked at random for each call.
extern const u16 effb2_sound_tbl[4];
// Colour offsets of the call to fight, by step.
extern const s16 fight_col_move_tbl[18];

// Round call; sets Next_Step when finished; non-zero when the pool is full.
s32 effect_B2_init(void);
s32 effect_B3_init(WORK_Other *oya);
s32 effect_B9_init(WORK_Other *oya);
s32 effect_L5_init(WORK_Other *oya);
s32 effect_I6_init(WORK_Other *oya);

// Shared by the children: a work on `list` placed at the HUD layer's x,
// y 144, drawn from the round-call sprites; null when the pool is full.
WORK_Other *b2_child_make(WORK_Other *oya, s16 list, s16 id, s16 prio);
// The controller's state this pass, or -1 when the controller is gone (its
// slot freed or reused). Sets routine_no[1] to 0 when the state changed since
// the child's last pass, so the child restarts its own sub-state.
s16 b2_child_state(WORK_Other *child);
