// Effect D8: a select cursor on the face board.
#pragma once
#include "EFFECT.h"
#include "types.h"

// Cursor type 0 to 3 (0 and 2 for side 0, 1 and 3 for side 1) of side
// PL_id; -1 when the pool has no free work.
s32 effect_D8_init(s16 PL_id, s16 Type);
// Places the cursor on the face under its side's cursor.
void Setup_EffD8_Pos(WORK *wk);
// 0, -92 or -184 for x 0, 2 and 1.
s16 Setup_Face_Offset_X(s16 x);
