// Effect 14.
#pragma once
#include "types.h"

// Bonus score number (Disp_Score_Buff[id]).
s32 effect_14_init(s16 id, s16 x, s16 y, s16 atr);
