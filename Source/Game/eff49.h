// Effect 49: a digit of the continue screen's count.
#pragma once
#include "EFFECT.h"

// vital_new 4 the tens digit, 8 the units digit of the loser's continue
// count; -1 when the pool is full or the part is neither.
s32 effect_49_init(s16 vital_new);
void effect_49_move(WORK_Other *wk);
// The digit the count shows in this object's place.
void Setup_Char_49(WORK *w);
