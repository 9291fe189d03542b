// Effect 43: the versus flash of the versus screen.
#pragma once
#include "types.h"

// Shown after Time frames on layer Target_BG; -1 when the pool has no free
// work.
s32 effect_43_init(s16 Time, s16 Target_BG);
// Queues the flash without moving it (draw-only frames).
void xb_effect_43_draw(struct WORK_Other *ewk);
