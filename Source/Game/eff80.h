// Effect 80: the name label of a super-art plate.
#pragma once
#include "EFFECT.h"
#include "types.h"

// The label of plate mwk (art Plate_id of side PL_id); -1 when the pool has
// no free work.
s32 effect_80_init(WORK *mwk, s16 PL_id, s16 Plate_id, s16 Target_BG);
void xb_effect_80_draw(WORK_Other *ewk);
