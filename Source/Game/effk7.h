// Effect K7: fighter 18's metamorphosis object; -1 when it cannot be made.
#pragma once
#include "EFFECT.h"

s32 effect_K7_init(PLW *wk);
