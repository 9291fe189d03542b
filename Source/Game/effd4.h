// Effect D4: a suction.
#pragma once
#include "EFFECT.h"

s32 effect_D4_init(PLW *wk, s16 row);
