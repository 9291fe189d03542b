// Effect L8: fighter 16's power-up colours and strength.
#pragma once
#include "EFFECT.h"

// The 12 replacement colours of the power-up (null: the fighter keeps its
// own); bound by the data unit.
extern const u16 *const pl17_0_00;
// Per side: the special-move lock word saved during the power-up.
extern u32 spmv_ng_save[2];

// Creates the power-up; nothing (0) for any fighter but 16.
s32 effect_L8_init(PLW *wk);
