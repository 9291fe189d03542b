// Effect 82: fighter 5's win-pose object.
#pragma once
#include "EFFECT.h"

s32 effect_82_init(PLW *wk);
