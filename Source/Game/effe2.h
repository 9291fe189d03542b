// Effect E2: a fighter's element pieces (flames, a spark, ice) fixed to its
// body for as long as its hit pose lasts.
#pragma once
#include "EFFECT.h"

// The pieces of the fighter's element (dm_attribute 1 fire, 2 electricity,
// 3 freezing) for the hit pose `data` (0 standing, 32 crouching, else in the
// air); -1 unless the work is a fighter.
s32 setup_accessories(PLW *wk, s16 data);
// One piece from a placement row {body box, x, y, animation}: -1 when the
// row has no animation, its box no width, or the pool is full.
s32 effect_E2_init(PLW *wk, const s16 *row, s16 colour, s16 flame);
// The follow-and-draw step and the end step of a piece.
void effE2_sort_push(WORK_Other *ewk);
void effe2_erase_or_die(WORK_Other *ewk);

// Placement rows by fighter: four per pose and element, one for the spark
// (effe2_authored.cpp).
extern const s16 (&flames_stand)[20][4][4];
extern const s16 (&flames_crunch)[20][4][4];
extern const s16 (&flames_ariel)[20][4][4];
extern const s16 (&freeze_stand)[20][4][4];
extern const s16 (&freeze_crunch)[20][4][4];
extern const s16 (&freeze_set_pos_B)[20][4][4];
extern const s16 (&thunder_set_pos_SKB)[20][4];
