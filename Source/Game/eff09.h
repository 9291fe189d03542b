// Effect 09: a fighter's prop.
#pragma once
#include "EFFECT.h"

s32 effect_09_init(WORK *wk, s16 row);
s32 effect_09_init2(WORK *wk, s16 row);
