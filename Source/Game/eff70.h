// Effect 70: a fighter's face on the select screen's face board; the board's
// shared counters.
#pragma once
#include "EFFECT.h"
#include "types.h"

// Faces still to finish their appear animation (the cursors start below 1).
extern s8 Complete_Face;
// The board slide in progress (1 to 4), 0 when none.
extern s8 Face_Move;
// Places of the fighters' faces on the board (x + 512).
extern const s16 Face_Pos_Data[20][2];

// The face of fighter id (1 to 19); -1 when the pool has no free work.
s32 effect_70_init(s16 id);
// Sets the fields every face shares.
void Setup_Eff70(WORK *wk);
// Queues the face while it is not closing.
void xb_effect_70_draw(WORK_Other *ewk);
