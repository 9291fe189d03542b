// Effect F8: the second parry sign.
#pragma once
#include "EFFECT.h"

s32 effect_F8_init(PLW *wk, s16 variant);
