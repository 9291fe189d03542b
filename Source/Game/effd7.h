// Effect D7: fighter 12's ball.
#pragma once
#include "EFFECT.h"

// -1 when the fighter already owns a ball or the pool is full.
s32 effect_D7_init(PLW *wk);
