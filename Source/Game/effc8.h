// Effect C8: a part that follows its owner's animation, then falls off.
#pragma once
#include "EFFECT.h"

s32 effect_C8_init(WORK *wk);
