// Effect E3: the normal-training controller of a fighter.
#pragma once
#include "EFFECT.h"

s32 effect_E3_init(PLW *wk);

// Shared with the blocking-training controller E4.
// Byte `n` of the live training settings (record 0 of Training).
u8 training_byte(s32 n);
// 1 in normal or blocking training.
s32 training_mode_on(void);
// Applies an S.A.GAUGE setting (0 normal, 1 max start, 2 infinity, 3
// maximum) to the fighter's gauge and lock word; other values do nothing.
void training_sa_gauge(PLW *f, u8 setting);
// Copies the fighter's two lock words into its side's option tables.
void training_copy_masks(PLW *f);
// A controller work of `id` on list 3 that keeps the fighter's lock words.
WORK_Other *training_controller_make(PLW *wk, s16 id);
