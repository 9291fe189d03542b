// Effect I7: the EX sign.
#pragma once
#include "EFFECT.h"

s32 effect_I7_init(PLW *wk, s16 row);
