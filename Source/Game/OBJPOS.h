// Object position and effect-hit helpers: the stage-object hit counts and
// boxes, and the win and lose pose words they clear.
#pragma once
#include "types.h"

// Hits counted per stage-object type.
extern s16 eff_hit_flag[11];
// Hit box of stage-object types 0 to 3.
extern s16 eff_hit_data[4][4];
// Each fighter's box against stage objects.
extern s16 pl_hit_eff[25][4];
// Win and lose pose words.
extern s16 a_rno;
extern s16 win_rno[2];
extern s16 win_free[2];
extern s16 lose_rno[3];
extern s16 lose_free[2];
