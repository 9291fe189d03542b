// Effect 03: a mark at an offset from its creator (a row of plef_data).
#pragma once
#include "EFFECT.h"

s32 effect_03_init(WORK *wk, s16 row);
