// Effects C5 and C6: the entrance vehicle and its second part.
#pragma once
#include "EFFECT.h"

s32 effect_C5_init(WORK *oya, s16 reverse_f);
s32 effect_C6_init(WORK *oya);
