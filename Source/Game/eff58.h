// Effect 58.
#pragma once
#include "types.h"

// A timed screen event after time0 frames.
s32 effect_58_init(s16 id, s16 time0, s16 option);
