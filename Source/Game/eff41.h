// Effect 41: the super-art sign.
#pragma once
#include "EFFECT.h"

s32 effect_41_init(PLW *wk, s16 row);
