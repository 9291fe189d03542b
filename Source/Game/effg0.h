// Effect G0: the score digits of a bonus count at a fight's end, sliding in
// from the right.
#pragma once
#include "EFFECT.h"

// {x, y, unused} by row, without (0) and with (1) a perfect bonus.
extern const s16 Compute_Score_Pos_Data_G0[2][4][3];
// The digit sprites 0-9; the flash shows each 10 higher.
extern const u16 bunkai_numobj_G0[10];

// Score 0-999,999 in order slot `Order` (it clears Order_Dir[Order] when it
// comes to rest and flashes on Order[Order] 1), shown after Time frames, on
// row Pos_Index; -1 when the pool is full or the slot or row is outside its
// table.
s32 effect_G0_init(s16 Order, s16 Time, u32 Score, s16 Pos_Index);
void effect_G0_move(WORK_Other *wk);
// The six digit glyphs of `score`, units first; answers the significant
// digits (at least 1).
s16 score_bunkai_G0(WORK_Other_CONN *cw, u32 score);
