// Effect 08.
#pragma once
#include "types.h"

// Bonus score caption.
s32 effect_08_init(s16 sc_num, s16 x, s16 y, s16 atr, s16 color_type);
