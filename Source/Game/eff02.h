// Effect 02 and A7: the hit mark and the damage mark.
#pragma once
#include "EFFECT.h"

s32 effect_02_init(WORK *wk, s8 dmgp, s8 mark, s8 dmrl);
s32 effect_A7_init(WORK *wk);
