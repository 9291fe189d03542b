// Effect G7: an ending-scene picture.
#pragma once
#include "EFFECT.h"

s32 effect_G7_init(void);
