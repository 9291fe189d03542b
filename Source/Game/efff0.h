// Effect F0: a copy of a fighter's sprite.
#pragma once
#include "EFFECT.h"

s32 effect_F0_init(PLW *wk);
