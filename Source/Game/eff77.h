// Effect 77: a super-art screen effect.
#pragma once
#include "EFFECT.h"

s32 effect_77_init(WORK *wk, s16 data);
