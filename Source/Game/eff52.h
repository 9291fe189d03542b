// Effect 52: the one-human select banner (slot 37) or a side's versus name
// label (slots 38 and 39).
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_52_init(s16 PL_id, s16 dir_old);

// Versus name label places by side and picture (x + 512); per picture the
// passes its animation plays before the label may leave, and a spare.
extern const s16 Pos_Data_52[2][21][2];
extern const s16 Pattern_Data_52[21][2];
