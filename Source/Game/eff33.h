// Effect 33: the prop fighter 6 throws at round start.
#pragma once
#include "EFFECT.h"

s32 effect_33_init(WORK *wk);
