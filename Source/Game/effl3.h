// Effect L3: fighter 18's six win-pose objects.
#pragma once
#include "EFFECT.h"

s32 effect_L3_init(PLW *wk);
