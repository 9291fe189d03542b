// Effect G4: fighter 0's move marks.
#pragma once
#include "EFFECT.h"

s32 effect_G4_init(PLW *wk, s16 row);
