// Effect 46: a bird that takes off when the fighter comes near.
#pragma once
#include "EFFECT.h"

s32 effect_46_init(WORK *wk, s16 arg);
