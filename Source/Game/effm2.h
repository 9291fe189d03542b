// Effect M2: the lose-pose cat.
#pragma once
#include "EFFECT.h"

s32 effect_M2_init(PLW *wk, s16 kind);
