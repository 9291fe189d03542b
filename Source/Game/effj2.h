// Bonus-stage announcement.
#pragma once
#include "types.h"
s32 effect_J2_init(s16 delay);
