// Effect 48: the opening's lines of letters.
#pragma once
#include "EFFECT.h"

// Letters per line, and each line's rows: routine, end (or target y), x, y,
// priority, kind, picture, end flag value.
extern const s16 eff48_num_tbl[22];
extern const s16 (*const eff48_adrs_tbl[22])[8];

// Makes every letter of `line`; 0, or -1 at the first slot refused.
s32 effect_48_init(s16 line);
