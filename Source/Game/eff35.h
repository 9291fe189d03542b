// Effect 35: the bonus game's pictures: standing and passing props, the
// result picture and the signs at the start and end of the bonus game.
#pragma once
#include "EFFECT.h"

// Rows {x, y, depth, animation, pattern, behaviour, display frames}.
enum { EFF35_ROWS = 12 };
extern const s16 eff35_data_tbl[EFF35_ROWS][7];
// Delays between the passes of the two passing props, used in turn.
extern const s16 eff35_03_b[4];
extern const s16 eff35_03_s[4];

// A picture of row c_type (5, 7 and 10 choose their row by country or by the
// bonus result; a result sign for a result other than 2 or 3 shows nothing
// and lets the bonus flow go on at once), shown after wait_timer frames; -1
// when the pool is full or the row names nothing.
s32 effect_35_init(s16 wait_timer, s16 c_type);
void effect_35_move(WORK_Other *wk);
