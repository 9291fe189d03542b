// Effect 54: the two displays of the blinking sign of effect 53.
#pragma once
#include "EFFECT.h"

// Both displays, owned by the sign's controller; -1 when the pool is full.
s32 effect_54_init(WORK *controller);
