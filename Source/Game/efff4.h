// Effect F4: creates nothing.
#pragma once
#include "EFFECT.h"

s32 effect_F4_init(WORK *wk, s16 data);
