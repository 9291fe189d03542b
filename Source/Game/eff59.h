// Effect 59: an underlay attached to another select object (frame panels 0
// to 2, names).
#pragma once
#include "EFFECT.h"
#include "types.h"

// Underlay ID (0-2 panels, 4 the challenger underlay, 5 a name) of object
// mwk on layer family Synchro_BG, its priority the master's + direction; -1
// when the pool has no free work.
s32 effect_59_init(WORK *mwk, s16 Synchro_BG, s16 ID, s16 direction);
void xb_effect_59_draw(WORK_Other *ewk);

// Offsets from the master by ID; clip windows (x, width, y, height) of the
// name pictures.
extern const s16 EFF59_Correct_Data[6][2];
extern const s16 EFF59_ID05_Data[24][4];
