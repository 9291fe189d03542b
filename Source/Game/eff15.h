// Effect 15: the pebbles of an entrance.
#pragma once
#include "EFFECT.h"

s32 effect_15_init(WORK *wk, s16 data);
