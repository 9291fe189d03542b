// Effect 33: fighter 6's prop that shows the round's verdict.
#pragma once
#include "EFFECT.h"

// 1 where the side (first index) is the winner's side (second index).
extern const s16 WinLoseID[2][2];

// The prop of fighter work `wk`.
s32 effect_33_init(WORK *wk);

// A prop of fighter work `pl` beside it (48 pixels behind, 12 lower), behind
// it in depth, that will start animation `anim` of the third scene set.
WORK *fighter_prop_make(WORK *pl, s16 id, s16 anim);
